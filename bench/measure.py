#!/usr/bin/env python3
"""Times yrn against wc -l and sab_len against cp, side by side.

    measure.py BIN_DIR DATA_DIR RUNS

DATA_DIR holds the generated log sets (logs-1, logs-10, logs-100, each with
its `paths` list) and big/WTERM.TEL. Every pair of commands is run
alternately RUNS times after one warm-up run each, so both see the same
page cache and the same load; the figures are medians. Peak resident
memory comes from GNU time -v.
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


def faketime_library():
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    if not found:
        sys.exit("libfaketime not found (Debian package faketime)")
    return found[0]


def yrn_env():
    # libfaketime preloaded directly: the faketime wrapper would add one
    # more program start to every yrn run.
    env = dict(os.environ, TZ="UTC", LD_PRELOAD=faketime_library(), FAKETIME=FROZEN)
    env.pop("YRN_CFG", None)
    return env


def run(cmd, env=None, ok=(0,)):
    with open(os.devnull, "wb") as sink:
        begin = time.perf_counter()
        code = subprocess.call(cmd, stdout=sink, env=env)
        elapsed = time.perf_counter() - begin
    if code not in ok:
        sys.exit("%s ended with %d" % (" ".join(cmd[:3]), code))
    return elapsed


def peak_kb(cmd, env=None, ok=(0,)):
    report = subprocess.run(["/usr/bin/time", "-v"] + cmd, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if report.returncode not in ok:
        sys.exit("%s ended with %d" % (" ".join(cmd[:3]), report.returncode))
    for line in report.stderr.decode(errors="replace").splitlines():
        if "Maximum resident set size" in line:
            return int(line.split(":")[1])
    sys.exit("no peak memory in the report of GNU time")


def alternate(first, second, runs):
    """Runs the two (callables giving seconds) in turn; their medians."""
    first(), second()  # warm-up: page cache, dynamic loader
    a, b = [], []
    for _ in range(runs):
        a.append(first())
        b.append(second())
    return statistics.median(a), statistics.median(b)


def megabytes(path_list):
    return sum(os.path.getsize(p) for p in path_list) / 1e6


def main():
    bin_dir, data_dir, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    yrn = os.path.join(bin_dir, "yrn")
    sab_len = os.path.join(bin_dir, "sab_len")
    env = yrn_env()
    config = "-C" + BENCH_DIR + "/"
    failed = []

    print("yrn over 20 logs of all nine formats vs wc -l over the same files")
    print("  (frozen at 20 March 1994, YRN.CFG registering every network;")
    print("   median of %d alternating runs)" % runs)
    print("  %8s %10s %10s %7s %12s" % ("logs MB", "yrn ms", "wc -l ms", "ratio", "yrn peak KB"))
    peaks = []
    for name in ("logs-1", "logs-10", "logs-100"):
        with open(os.path.join(data_dir, name, "paths")) as listing:
            paths = listing.read().split()
        yrn_cmd = [yrn, config] + paths
        wc_cmd = ["wc", "-l"] + paths
        t_yrn, t_wc = alternate(lambda: run(yrn_cmd, env, ok=(0, 1)),
                                lambda: run(wc_cmd), runs)
        peak = peak_kb(yrn_cmd, env, ok=(0, 1))
        peaks.append(peak)
        ratio = t_yrn / t_wc
        print("  %8.1f %10.2f %10.2f %7.2f %12d" % (
            megabytes(paths), t_yrn * 1e3, t_wc * 1e3, ratio, peak))
        if name == "logs-100" and ratio > 1.5:
            failed.append("yrn %.2fx wc -l (target 1.5x)" % ratio)
    if max(peaks) >= 4096:
        failed.append("yrn peak %d KB (target under 4096 KB)" % max(peaks))
    print("  peak memory from 1 MB to 100 MB: %d KB to %d KB" % (min(peaks), max(peaks)))

    print()
    print("sab_len -P940301 on one WTERM.TEL vs cp of it")
    master = os.path.join(data_dir, "big", "WTERM.TEL")
    work = os.path.join(data_dir, "divide")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "out"))
    os.makedirs(os.path.join(work, "tmp"))
    log = os.path.join(work, "WTERM.TEL")
    copy = os.path.join(work, "copy.TEL")
    div_env = dict(os.environ, TMP=os.path.join(work, "tmp") + "/")
    div_cmd = [sab_len, "-P940301", log, os.path.join(work, "out") + "/"]

    def fresh():
        # Each division rewrites the log and appends to the split file, so
        # it starts from the same files every time (not timed).
        shutil.copyfile(master, log)
        for left in glob.glob(os.path.join(work, "out", "*")):
            os.remove(left)

    def divide():
        fresh()
        return run(div_cmd, div_env)

    def copy_it():
        if os.path.exists(copy):
            os.remove(copy)
        return run(["cp", master, copy])

    t_div, t_cp = alternate(divide, copy_it, runs)
    fresh()
    peak = peak_kb(div_cmd, div_env)
    ratio = t_div / t_cp
    print("  %8s %10s %10s %7s %12s" % ("log MB", "sab_len ms", "cp ms", "ratio", "peak KB"))
    print("  %8.1f %10.2f %10.2f %7.2f %12d" % (
        os.path.getsize(master) / 1e6, t_div * 1e3, t_cp * 1e3, ratio, peak))
    if ratio > 2:
        failed.append("sab_len %.2fx cp (target 2x)" % ratio)
    shutil.rmtree(work, ignore_errors=True)

    print()
    print("targets: yrn within 1.5x of wc -l; peak memory under 4 MB and flat;")
    print("         sab_len within 2x of cp")
    print("missed: " + "; ".join(failed) if failed else "all targets met")


if __name__ == "__main__":
    main()
