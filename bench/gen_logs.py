#!/usr/bin/env python3
"""Writes large fee logs of all nine formats for the benchmark.

    gen_logs.py OUT_DIR TOTAL_MB [--logs 20] [--seed 1] [--in-period SHARE]
                [--unregistered SHARE] [--interleave RUN]
                [--lone-ends SHARE] [--long-lines SHARE]

OUT_DIR/NN/<log name> for NN = 01 .. 20, one format per log (the nine
formats in turn), sizes unequal, together about TOTAL_MB megabytes. The
calls run from 1 February to 20 March 1994, so a run frozen at 20 March
1994 counts the March calls (priced, when YRN.CFG registers the networks)
and passes over the February ones. The lines are laid out in the columns
of each terminal program, Shift-JIS with CR LF; now and then a header, an
empty line, a comment or modem noise stands between the calls, as in real
logs. OUT_DIR/paths lists the log paths, one a line.

Without options every log is in date order, its calls spread evenly over
the whole span (about 41 % of them in March), every network registered in
the benchmark's YRN.CFG. The options give the mixes of real log sets:

  --in-period SHARE     that share of the calls in March, the rest in
                        February
  --unregistered SHARE  that share of the calls on networks that YRN.CFG
                        does not register: they keep the charge of the log,
                        and an ACCESS.LOG call among them, which has none,
                        is reported on the screen when it is in the period
  --interleave RUN      February and March calls alternate in runs of
                        about RUN lines each (at SHARE 0.5; the runs grow
                        with the share of their month), as in a log merged
                        from two machines; needs --in-period
  --lone-ends SHARE     that share of the lines end with a lone CR or a
                        lone LF (half each) instead of CR LF
  --long-lines SHARE    that share of the calls carry a note after the
                        call that makes the line longer than 255 bytes

The same arguments always give the same bytes.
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
# Services that YRN.CFG does not register: none of its network names
# stands at the start of theirs.
UNREGISTERED = [
    ("Asahi-Net", "03-3541-7250", 180),
    ("JALNET", "03-5493-2233", 180),
    ("Nikkei-MIX", "03-5210-8311", 180),
    ("ｸﾞﾚｰﾄﾈｯﾄ", "06-305-1234", 60),
    ("CompuServe", "03-5471-5820", 180),
    ("EYE-NET", "03-3470-2211", 180),
]
MYLOG_UNREGISTERED = ["Asahi-Net 東京", "JALNET 羽田", "ｸﾞﾚｰﾄﾈｯﾄ 大阪",
                      "CompuServe", "EYE-NET 渋谷"]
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
# The note of a long line: single-byte text, so that a cut anywhere
# leaves whole characters.
NOTE = " ﾒﾓ: ﾀﾞｳﾝﾛｰﾄﾞ GAME0312.LZH 245760 ﾊﾞｲﾄ, ﾒｰﾙ 3 ﾂｳ, ﾁｬｯﾄ ﾙｰﾑ 2 ﾆ ｻﾝｶ."

# The calls of a log run from FIRST to 20 March 1994 20:00; the calls of the
# accounting period of a run frozen at 20 March 1994 begin at PERIOD.
FIRST = datetime.datetime(1994, 2, 1)
PERIOD = datetime.datetime(1994, 3, 1)
LAST = datetime.datetime(1994, 3, 20, 20, 0)
# The latest start: the longest call ends by LAST.
LAST_START = LAST - datetime.timedelta(hours=4)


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


def line_for(fmt, start, duration, rng, registered=True):
    """One call of `duration` seconds begun at `start`, in format `fmt`, to
    a service that YRN.CFG registers or one that it does not."""
    name, number, unit = rng.choice(SERVICES if registered else UNREGISTERED)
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
        labels = MYLOG_NAMES if registered else MYLOG_UNREGISTERED
        label = cut(sjis(rng.choice(labels)), 21)
        digits = number.replace("-", "").ljust(10, "0")[:10]
        return label + sjis(" %s %s %s %s %s %5d" % (digits, yy, t, e, d, charge))
    if fmt == "KTX.LOG":
        return sjis("%s(%s) %s %s %8s円 %s" % (yy, WEEKDAY_JA[wd], t, d, yen(charge), name))
    if fmt == "PHONE.TXT":
        called = cut(sjis("%s  %s" % (name, number)), 30)
        return called + sjis("%s(%s) %s～%s" % (ymd, WEEKDAY_JA[wd], t, e))
    raise ValueError(fmt)


class Clock:
    """The starts of `calls` calls spread evenly from `begin` on, each a
    random moment in its own step; the last ones are bunched at `end`."""

    def __init__(self, begin, end, calls):
        self.begin = begin
        self.span = (end - begin).total_seconds()
        self.step = self.span / max(1, calls)
        self.at = 0.0

    def next(self, rng):
        start = self.begin + datetime.timedelta(seconds=int(self.at + rng.random() * self.step))
        self.at = min(self.at + self.step, self.span)
        return start

    def done(self):
        return self.at >= self.span


class Timeline:
    """When the calls of one log begin, and in which order: February and
    March one after the other, or alternating in runs."""

    def __init__(self, calls, in_period, interleave):
        self.interleave = interleave
        if in_period is None:
            self.clocks = [Clock(FIRST, LAST_START, calls)]
            return
        self.share = [1 - in_period, in_period]
        # A February call begins within its step, so its clock stops a
        # step before the period.
        old = Clock(FIRST, PERIOD, calls * self.share[0])
        old.span = max(0.0, old.span - old.step)
        self.clocks = [old, Clock(PERIOD, LAST_START, calls * in_period)]
        self.month = 0 if in_period < 1 else 1

    def next(self, rng):
        if len(self.clocks) == 1:
            return self.clocks[0].next(rng)
        if self.interleave:
            # Runs of either month end at random, so that they are about
            # 2 * RUN * share lines long.
            run = max(1.0, 2 * self.interleave * self.share[self.month])
            start = self.clocks[self.month].next(rng)
            if rng.random() < 1 / run and self.share[1 - self.month] > 0:
                self.month = 1 - self.month
            return start
        if self.month == 0 and self.clocks[0].done() and self.share[1] > 0:
            self.month = 1
        return self.clocks[self.month].next(rng)


def line_bytes(fmt):
    """The mean length of a call line of format `fmt` with its CR LF."""
    probe = random.Random(0)
    sample = [line_for(fmt, FIRST, 600, probe) for _ in range(200)]
    return sum(len(line) + 2 for line in sample) / len(sample)


def long_line(line, rng):
    """`line` with a note after it, 256 to 600 bytes in all."""
    length = rng.randint(256, 600)
    note = sjis(NOTE)
    tail = note * (length // len(note) + 1)
    return (line + tail)[:max(length, len(line))]


def line_end(rng, lone_ends):
    if lone_ends and rng.random() < lone_ends:
        return b"\r" if rng.random() < 0.5 else b"\n"
    return b"\r\n"


def write_log(path, fmt, size, rng, options):
    # As many calls as fill the size.
    mean = line_bytes(fmt)
    mean += options.long_lines * (428 - mean) - options.lone_ends
    timeline = Timeline(size / mean, options.in_period, options.interleave)
    lines = [sjis(HEADERS[fmt]) + line_end(rng, options.lone_ends)]
    written = len(lines[0])
    with open(path, "wb") as out:
        while written < size:
            start = timeline.next(rng)
            duration = int(rng.expovariate(1 / 900)) % 14400 + 5
            registered = not (options.unregistered and rng.random() < options.unregistered)
            line = line_for(fmt, start, duration, rng, registered)
            if options.long_lines and rng.random() < options.long_lines:
                line = long_line(line, rng)
            lines.append(line + line_end(rng, options.lone_ends))
            roll = rng.random()
            if roll < 0.0005:
                lines.append(sjis(rng.choice(NOISE)) + line_end(rng, options.lone_ends))
            elif roll < 0.0008:
                # An empty line always ends with CR LF: after a lone CR a
                # lone LF would join the CR into one line end.
                lines.append(b"\r\n")
            elif roll < 0.0010:
                lines.append(b"; " + sjis(rng.choice(MYLOG_NAMES))
                             + line_end(rng, options.lone_ends))
            written += len(lines[-1])
            if len(lines) >= 4096:
                out.write(b"".join(lines))
                lines = []
        if lines:
            out.write(b"".join(lines))


def share(text):
    value = float(text)
    if not 0 <= value <= 1:
        raise argparse.ArgumentTypeError("a share from 0 to 1, not %s" % text)
    return value


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out_dir")
    parser.add_argument("total_mb", type=float)
    parser.add_argument("--logs", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--in-period", metavar="SHARE", type=share)
    parser.add_argument("--unregistered", metavar="SHARE", type=share, default=0)
    parser.add_argument("--interleave", metavar="RUN", type=float, default=0)
    parser.add_argument("--lone-ends", metavar="SHARE", type=share, default=0)
    parser.add_argument("--long-lines", metavar="SHARE", type=share, default=0)
    options = parser.parse_args()
    if options.interleave and options.in_period is None:
        parser.error("--interleave needs --in-period")

    rng = random.Random(options.seed)
    weights = [rng.uniform(1, 10) for _ in range(options.logs)]
    total = options.total_mb * 1024 * 1024
    paths = []
    for i, weight in enumerate(weights):
        fmt = LOG_NAMES[i % len(LOG_NAMES)]
        directory = os.path.join(options.out_dir, "%02d" % (i + 1))
        os.makedirs(directory, exist_ok=True)
        path = os.path.join(directory, fmt)
        write_log(path, fmt, int(total * weight / sum(weights)), rng, options)
        paths.append(path)
    with open(os.path.join(options.out_dir, "paths"), "w") as listing:
        listing.write("\n".join(paths) + "\n")


if __name__ == "__main__":
    main()
