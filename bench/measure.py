#!/usr/bin/env python3
"""Measures yrn and sab_len against the floor of the same work.

    measure.py BIN_DIR DATA_DIR RUNS

DATA_DIR holds the generated sets, each a folder with its logs and their
`paths` list: logs-1, logs-10 and logs-100 (twenty logs of all nine
formats) and wterm-1, wterm-10 and wterm-100 (one WTERM.TEL each).

Times: yrn against wc -l over each set of twenty logs, and sab_len
-P940301 on the 100 MB WTERM.TEL against cp of it followed by an fsync of
the copy (GNU sync FILE) and against a plain cp. The commands of a group
run in turn RUNS times after one warm-up run each, so all see the same page
cache and the same load; the figures are medians. Peak resident memory
comes from GNU time -v.

Instructions (unless CALLGRIND=0): valgrind --tool=callgrind counts what
yrn executes over the 10 MB and the 1 MB set, and sab_len splitting the
10 MB and the 1 MB WTERM.TEL. The difference of the two counts over the
difference of their input lines is the cost of a line with start-up taken
out; unlike a time it is the same on every run and on any load.
"""

import glob
import os
import shutil
import statistics
import subprocess
import sys
import time

BENCH_DIR = os.path.dirname(os.path.abspath(__file__))
FROZEN = "@1994-03-20 21:00:00"
CUT_OFF = "-P940301"

TARGET_YRN_WC = 6.0
TARGET_SAB_SYNCED_CP = 1.35
TARGET_PEAK_KB = 4096
TARGET_YRN_IR = 300
TARGET_SAB_IR = 130


def fail(message):
    sys.exit("bench: " + message)


def faketime_library():
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    if not found:
        fail("libfaketime not found (Debian package faketime)")
    return found[0]


def require(programs):
    missing = [p for p in programs if shutil.which(p) is None]
    if missing:
        fail("not found: %s (bench/run.sh installs them as root)" % ", ".join(missing))


def yrn_env():
    # libfaketime preloaded directly: the faketime wrapper would add one
    # more program start to every yrn run.
    env = dict(os.environ, TZ="UTC", LD_PRELOAD=faketime_library(), FAKETIME=FROZEN)
    env.pop("YRN_CFG", None)
    return env


def start(cmd, **options):
    try:
        return subprocess.run(cmd, **options)
    except OSError as error:
        fail("cannot start %s: %s" % (cmd[0], error.strerror))


def run(*cmds, env=None, ok=(0,)):
    """Runs the commands one after the other; the seconds they took."""
    begin = time.perf_counter()
    for cmd in cmds:
        code = start(cmd, stdout=subprocess.DEVNULL, env=env).returncode
        if code not in ok:
            fail("%s ended with %d" % (" ".join(cmd[:3]), code))
    return time.perf_counter() - begin


def peak_kb(cmd, env=None, ok=(0,)):
    report = start(["/usr/bin/time", "-v"] + cmd, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if report.returncode not in ok:
        fail("%s ended with %d" % (" ".join(cmd[:3]), report.returncode))
    for line in report.stderr.decode(errors="replace").splitlines():
        if "Maximum resident set size" in line:
            return int(line.split(":")[1])
    fail("no peak memory in the report of GNU time")


def instructions(cmd, scratch, env=None, ok=(0,)):
    """The instructions callgrind counts in one run of the command."""
    counts = os.path.join(scratch, "callgrind.out")
    if os.path.exists(counts):
        os.remove(counts)
    report = start(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + counts] + cmd,
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    total = None
    if os.path.exists(counts):
        with open(counts) as profile:
            for line in profile:
                if line.startswith(("summary:", "totals:")):
                    total = int(line.split()[1])
                    break
    if report.returncode not in ok or total is None:
        said = report.stderr.decode(errors="replace").strip().splitlines()[-15:]
        fail("callgrind over %s ended with %d and %s\n%s" % (
            " ".join(cmd[:2]), report.returncode,
            "counted %d instructions" % total if total is not None else "no count",
            "\n".join(said)))
    return total


def alternate(runs, *commands):
    """Runs the commands (callables giving seconds) in turn; their medians."""
    for command in commands:  # warm-up: page cache, dynamic loader
        command()
    times = [[] for _ in commands]
    for _ in range(runs):
        for command, taken in zip(commands, times):
            taken.append(command())
    return [statistics.median(taken) for taken in times]


def set_paths(data_dir, name):
    listing = os.path.join(data_dir, name, "paths")
    try:
        with open(listing) as opened:
            paths = opened.read().split()
    except OSError:
        fail("no %s (bench/run.sh writes the benchmark logs)" % listing)
    for path in paths:
        if not os.path.isfile(path):
            fail("no %s (bench/run.sh writes the benchmark logs)" % path)
    return paths


def megabytes(paths):
    return sum(os.path.getsize(p) for p in paths) / 1e6


def line_count(paths):
    lines = 0
    for path in paths:
        with open(path, "rb") as log:
            while block := log.read(1 << 20):
                lines += block.count(b"\n")
    return lines


def divider(sab_len, master, work):
    """The division of a fresh copy of `master` in `work`: its command, its
    environment and the step that lays out its files anew (not timed;
    each division rewrites the log and appends to the split file)."""
    shutil.rmtree(work, ignore_errors=True)
    out = os.path.join(work, "out")
    tmp = os.path.join(work, "tmp")
    os.makedirs(out)
    os.makedirs(tmp)
    log = os.path.join(work, "WTERM.TEL")
    cmd = [sab_len, CUT_OFF, log, out + "/"]
    env = dict(os.environ, TMP=tmp + "/")

    def fresh():
        shutil.copyfile(master, log)
        for left in glob.glob(os.path.join(out, "*")):
            os.remove(left)

    return cmd, env, fresh


def per_line(count, small, large):
    """Instructions a line over the larger set with start-up taken out:
    `count(set)` gives (instructions, lines) of one run over the set."""
    ir_small, lines_small = count(small)
    ir_large, lines_large = count(large)
    return (ir_small, lines_small, ir_large, lines_large,
            (ir_large - ir_small) / (lines_large - lines_small))


def time_yrn(yrn, config, env, data_dir, runs, failed):
    print("yrn over 20 logs of all nine formats vs wc -l over the same files")
    print("  (frozen at 20 March 1994, YRN.CFG registering every network;")
    print("   median of %d alternating runs)" % runs)
    print("  %8s %10s %10s %7s %7s %12s" % (
        "logs MB", "yrn ms", "wc -l ms", "ratio", "target", "yrn peak KB"))
    peaks = []
    for name in ("logs-1", "logs-10", "logs-100"):
        paths = set_paths(data_dir, name)
        yrn_cmd = [yrn, config] + paths
        wc_cmd = ["wc", "-l"] + paths
        t_yrn, t_wc = alternate(runs, lambda: run(yrn_cmd, env=env, ok=(0, 1)),
                                lambda: run(wc_cmd))
        peak = peak_kb(yrn_cmd, env, ok=(0, 1))
        peaks.append(peak)
        ratio = t_yrn / t_wc
        target = ""
        if name == "logs-100":
            target = "%.2f" % TARGET_YRN_WC
            if ratio > TARGET_YRN_WC:
                failed.append("yrn %.2fx wc -l (target %gx)" % (ratio, TARGET_YRN_WC))
        print("  %8.1f %10.2f %10.2f %7.2f %7s %12d" % (
            megabytes(paths), t_yrn * 1e3, t_wc * 1e3, ratio, target, peak))
    if max(peaks) >= TARGET_PEAK_KB:
        failed.append("yrn peak %d KB (target under %d KB)" % (max(peaks), TARGET_PEAK_KB))
    print("  peak memory from 1 MB to 100 MB: %d KB to %d KB (target under %d KB, flat)" % (
        min(peaks), max(peaks), TARGET_PEAK_KB))


def time_sab_len(sab_len, data_dir, scratch, runs, failed):
    print("sab_len %s on one WTERM.TEL vs cp of it followed by an fsync of the" % CUT_OFF)
    print("  copy (cp+sync: cp, then GNU sync of the copy), and vs a plain cp")
    print("  (median of %d alternating runs)" % runs)
    master = set_paths(data_dir, "wterm-100")[0]
    div_cmd, div_env, fresh = divider(sab_len, master, os.path.join(scratch, "divide"))
    copy = os.path.join(scratch, "copy.TEL")

    def divide():
        fresh()
        return run(div_cmd, env=div_env)

    def copy_it(*then):
        if os.path.exists(copy):
            os.remove(copy)
        return run(["cp", master, copy], *then)

    t_div, t_synced, t_cp = alternate(runs, divide, lambda: copy_it(["sync", copy]), copy_it)
    fresh()
    peak = peak_kb(div_cmd, div_env)
    synced_ratio = t_div / t_synced
    print("  %8s %10s %11s %7s %7s %8s %7s %8s" % (
        "log MB", "sab_len ms", "cp+sync ms", "ratio", "target", "cp ms", "ratio", "peak KB"))
    print("  %8.1f %10.2f %11.2f %7.2f %7.2f %8.2f %7.2f %8d" % (
        os.path.getsize(master) / 1e6, t_div * 1e3, t_synced * 1e3, synced_ratio,
        TARGET_SAB_SYNCED_CP, t_cp * 1e3, t_div / t_cp, peak))
    if synced_ratio > TARGET_SAB_SYNCED_CP:
        failed.append("sab_len %.2fx cp+sync (target %gx)" % (synced_ratio, TARGET_SAB_SYNCED_CP))


def count_instructions(yrn, config, env, sab_len, data_dir, scratch, failed):
    print("instructions per input line (valgrind --tool=callgrind), start-up")
    print("  taken out: (count of the 10 MB run - count of the 1 MB run)")
    print("             / (lines of the 10 MB run - lines of the 1 MB run)")

    def yrn_count(name):
        paths = set_paths(data_dir, name)
        return (instructions([yrn, config] + paths, scratch, env, ok=(0, 1)),
                line_count(paths))

    def sab_len_count(name):
        master = set_paths(data_dir, name)[0]
        cmd, div_env, fresh = divider(sab_len, master, os.path.join(scratch, "divide"))
        fresh()
        return instructions(cmd, scratch, div_env), line_count([master])

    print("  %-24s %8s %14s %8s" % ("", "1 MB", "", "10 MB"))
    print("  %-24s %8s %14s %8s %14s %9s %7s" % (
        "", "lines", "instructions", "lines", "instructions", "per line", "target"))
    rows = (("yrn over 20 logs", yrn_count, "logs-1", "logs-10", TARGET_YRN_IR),
            ("sab_len on WTERM.TEL", sab_len_count, "wterm-1", "wterm-10", TARGET_SAB_IR))
    for label, count, small, large, target in rows:
        ir_small, lines_small, ir_large, lines_large, cost = per_line(count, small, large)
        print("  %-24s %8d %14d %8d %14d %9.1f %7d" % (
            label, lines_small, ir_small, lines_large, ir_large, cost, target))
        if cost > target:
            failed.append("%s %.0f instructions a line (target %d)" % (
                label.split()[0], cost, target))


def main():
    if len(sys.argv) != 4 or not sys.argv[3].isdigit() or int(sys.argv[3]) < 1:
        fail("usage: measure.py BIN_DIR DATA_DIR RUNS (RUNS a whole number from 1)")
    bin_dir, data_dir, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    callgrind = os.environ.get("CALLGRIND", "1") != "0"
    yrn = os.path.join(bin_dir, "yrn")
    sab_len = os.path.join(bin_dir, "sab_len")
    require([yrn, sab_len, "wc", "cp", "sync", "/usr/bin/time"]
            + (["valgrind"] if callgrind else []))
    env = yrn_env()
    config = "-C" + BENCH_DIR + "/"
    scratch = os.path.join(data_dir, "scratch")
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    failed = []

    time_yrn(yrn, config, env, data_dir, runs, failed)
    print()
    time_sab_len(sab_len, data_dir, scratch, runs, failed)
    print()
    if callgrind:
        count_instructions(yrn, config, env, sab_len, data_dir, scratch, failed)
    else:
        print("instructions per input line: left out (CALLGRIND=0)")
    shutil.rmtree(scratch, ignore_errors=True)

    print()
    print("targets: yrn at most %d instructions a line and within %gx of wc -l;" % (
        TARGET_YRN_IR, TARGET_YRN_WC))
    print("         sab_len at most %d instructions a line and within %gx of cp+sync;" % (
        TARGET_SAB_IR, TARGET_SAB_SYNCED_CP))
    print("         peak memory under 4 MB and flat from 1 MB to 100 MB")
    print("missed: " + "; ".join(failed) if failed else "all targets met")


if __name__ == "__main__":
    main()
