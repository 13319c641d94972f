#!/usr/bin/env python3
"""Writes large fee logs of all nine formats for the benchmark.

    gen_logs.py OUT_DIR TOTAL_MB [--logs 20] [--seed 1]

OUT_DIR/NN/<log name> for NN = 01 .. 20, one format per log (the nine
formats in turn), sizes unequal, together about TOTAL_MB megabytes. Every
log is in date order from 1 February to 20 March 1994, so a run frozen at
20 March 1994 counts the March calls (priced, when YRN.CFG registers the
networks) and passes over the February ones. The lines are laid out in the
columns of each terminal program, Shift-JIS with CR LF; now and then a
header, an empty line, a comment or modem noise stands between the calls,
as in real logs. OUT_DIR/paths lists the twenty log paths, one a line.
"""

import argparse
import datetime
import os
import random

LOG_NAMES = ["WTERM.TEL", "PARVOX.TEL", "MOBAR.TEL", "ET.REC", "KT.TEL",
             "ACCESS.LOG", "MYLOG.DAT", "KTX.LOG", "PHONE.TXT"]

# Service names as the logs write them, each with a telephone number and
# the seconds per 10 yen of its daytime telephone tariff. All of them are
# registered in the benchmark's YRN.CFG, so ACCESS.LOG calls are priced.
SERVICES = [
    ("PC-VAN", "03-3452-8800", 180),
    ("NIFTY-Serve", "03-5471-5806", 180),
    ("ASCII-NET", "03-3486-7180", 180),
    ("People", "045-224-1100", 60),
    ("MIX", "045-321-5500", 60),
    ("TTNet-Tokyo", "0041-03-3505", 180),
    ("0990-51-0220", "0990-51-0220", 180),
    ("BBS-ｻｸﾗﾈｯﾄ", "0422-45-1234", 180),
]
MYLOG_NAMES = ["TTNet 新宿アクセスポイント", "NIFTY-Serve 東京", "BBS さくらネット",
               "PC-VAN", "ASCII-NET", "MIX 横浜", "People"]
WEEKDAY_EN = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
WEEKDAY_JA = ["月", "火", "水", "木", "金", "土", "日"]
MONTH_EN = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
            "Oct", "Nov", "Dec"]

NOISE = ["NO CARRIER", "ATDT0354715806", "+++", "OK", "BUSY",
         "*** log reset ***", "1994/03/0"]
HEADERS = {
    "WTERM.TEL": "WTERM 通信料金記録",
    "PARVOX.TEL": "---- 1994年3月 ----",
    "MOBAR.TEL": "; MOBAR 料金ログ",
    "ET.REC": "Fri ??? 00 00:00:00 1994  00:00:00  0000yen  ASCII-NET",
    "KT.TEL": "日付         時刻     接続時間     料金      接続先",
    "ACCESS.LOG": "*** ACCESS.LOG reset ***",
    "MYLOG.DAT": "MYLOG Ver 2.10  通信記録",
    "KTX.LOG": "94/03/07(月) 22:1",
    "PHONE.TXT": "相手先                        日付            開始      終了",
}


def sjis(text):
    return text.encode("cp932")


def cut(data, width):
    """Fills or cuts Shift-JIS bytes to exactly `width` columns."""
    return data[:width].ljust(width, b" ")


def hms(seconds):
    seconds %= 24 * 3600
    return "%02d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)


def yen(amount):
    return "{:,}".format(amount)


def line_for(fmt, start, duration, rng):
    """One call of `duration` seconds begun at `start`, in format `fmt`."""
    name, number, unit = rng.choice(SERVICES)
    charge = 10 * -(-duration // unit)
    end = start + datetime.timedelta(seconds=duration)
    day_seconds = start.hour * 3600 + start.minute * 60 + start.second
    t = hms(day_seconds)
    d = hms(duration)
    e = hms(day_seconds + duration)
    ymd = start.strftime("%Y/%m/%d")
    yy = start.strftime("%y/%m/%d")
    wd = start.weekday()
    if fmt == "WTERM.TEL":
        return sjis("%s  %s  [%s]%7d円  %-14s  %s" % (ymd, t, d, charge, number, name))
    if fmt == "PARVOX.TEL":
        # PARVOX writes the time the call ended.
        return sjis("%s %s %s %5d  : %s" % (end.strftime("%Y/%m/%d"), e, d, charge, name))
    if fmt == "MOBAR.TEL":
        return sjis("%s %s %s %5d 円 %s" % (ymd, t, d, charge, name))
    if fmt == "ET.REC":
        return sjis("%s %s %02d %s %d  %s  %04dyen  %s" % (
            WEEKDAY_EN[wd], MONTH_EN[start.month - 1], start.day, t, start.year,
            d, min(charge, 9999), name))
    if fmt == "KT.TEL":
        return sjis("%s(%s)  %s  [%s]%8s    %s" % (
            yy, WEEKDAY_JA[wd], t, d, "\\" + yen(charge), name))
    if fmt == "ACCESS.LOG":
        return sjis("%-21s %s %s  %s %s  %s" % (
            name, start.strftime("%y-%m-%d"), t, end.strftime("%y-%m-%d"), e, d))
    if fmt == "MYLOG.DAT":
        label = cut(sjis(rng.choice(MYLOG_NAMES)), 21)
        digits = number.replace("-", "").ljust(10, "0")[:10]
        return label + sjis(" %s %s %s %s %s %5d" % (digits, yy, t, e, d, charge))
    if fmt == "KTX.LOG":
        return sjis("%s(%s) %s %s %8s円 %s" % (yy, WEEKDAY_JA[wd], t, d, yen(charge), name))
    if fmt == "PHONE.TXT":
        called = cut(sjis("%s  %s" % (name, number)), 30)
        return called + sjis("%s(%s) %s～%s" % (ymd, WEEKDAY_JA[wd], t, e))
    raise ValueError(fmt)


def write_log(path, fmt, size, rng):
    first = datetime.datetime(1994, 2, 1)
    last = datetime.datetime(1994, 3, 20, 20, 0)
    span = (last - first).total_seconds() - 4 * 3600
    # As many calls as fill the size, spread evenly over the whole span.
    probe = random.Random(0)
    sample = [line_for(fmt, first, 600, probe) for _ in range(200)]
    line_bytes = sum(len(line) + 2 for line in sample) / len(sample)
    step = span / max(1, size / line_bytes)
    lines = [sjis(HEADERS[fmt])]
    written = len(lines[0]) + 2
    at = 0.0
    with open(path, "wb") as out:
        while written < size:
            start = first + datetime.timedelta(seconds=int(at + rng.random() * step))
            at = min(at + step, span)
            duration = int(rng.expovariate(1 / 900)) % 14400 + 5
            lines.append(line_for(fmt, start, duration, rng))
            roll = rng.random()
            if roll < 0.0005:
                lines.append(sjis(rng.choice(NOISE)))
            elif roll < 0.0008:
                lines.append(b"")
            elif roll < 0.0010:
                lines.append(b"; " + sjis(rng.choice(MYLOG_NAMES)))
            written += len(lines[-1]) + 2
            if len(lines) >= 4096:
                out.write(b"\r\n".join(lines) + b"\r\n")
                lines = []
        if lines:
            out.write(b"\r\n".join(lines) + b"\r\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out_dir")
    parser.add_argument("total_mb", type=float)
    parser.add_argument("--logs", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    weights = [rng.uniform(1, 10) for _ in range(args.logs)]
    total = args.total_mb * 1024 * 1024
    paths = []
    for i, weight in enumerate(weights):
        fmt = LOG_NAMES[i % len(LOG_NAMES)]
        directory = os.path.join(args.out_dir, "%02d" % (i + 1))
        os.makedirs(directory, exist_ok=True)
        path = os.path.join(directory, fmt)
        write_log(path, fmt, int(total * weight / sum(weights)), rng)
        paths.append(path)
    with open(os.path.join(args.out_dir, "paths"), "w") as listing:
        listing.write("\n".join(paths) + "\n")


if __name__ == "__main__":
    main()
