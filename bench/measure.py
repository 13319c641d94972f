#!/usr/bin/env python3
"""Measures yrn and sab_len against the floor of the same work.

    measure.py BIN_DIR DATA_DIR RUNS

The sets (SETS below) are written into DATA_DIR once, by gen_logs.py, and
written anew when the generator or a set's arguments change: each set in
1, 10 and 100 MB, a folder NAME-MB with its logs and their `paths` list.
yrn's sets are twenty logs of all nine formats, sab_len's one WTERM.TEL.

For every set one table, a row for each size:

- what the programs make of the set: for yrn the lines it prints (an
  unregistered network's ACCESS.LOG call in the period) and the lines it
  finds unreadable, and the share of the lines in the period over 1 MB
  (yrn's count of the calls wraps at 65536, like the original's); for
  sab_len -P940301 the share of the lines split off and kept;
- times: yrn against wc -l and against a one-line awk sum of a charge
  column over the same files, sab_len against cp of the log followed by
  an fsync of the copy (GNU sync FILE) and against a plain cp. The
  commands of a row run in turn RUNS times after one warm-up run each, so
  all see the same page cache and the same load; the figures are medians;
- peak resident memory, from GNU time -v;
- instructions (unless CALLGRIND=0): valgrind --tool=callgrind counts what
  the program executes over the 10 MB and the 1 MB set; the difference of
  the two counts over the difference of their input lines is the cost of a
  line with start-up taken out; unlike a time it is the same on every run
  and on any load.
"""

import collections
import glob
import hashlib
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

BENCH_DIR = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(BENCH_DIR, "gen_logs.py")
FROZEN = "@1994-03-20 21:00:00"
CUT_OFF = "-P940301"
SIZES = (1, 10, 100)
# Plain byte handling for the tools measured against.
TOOL_ENV = dict(os.environ, LC_ALL="C")
AWK_SUM = ["awk", "{ s += $4 } END { print s }"]
PRINTED = "』は未登録のＮＥＴです。"

TARGET_YRN_WC = 6.0
TARGET_YRN_AWK = 1.0
TARGET_SAB_SYNCED_CP = 2.0
TARGET_PEAK_KB = 4096

# program, name, generator arguments, what the set is, the target of its
# instructions a line (None: none)
Set = collections.namedtuple("Set", "program name arguments title target_ir")
SETS = [
    Set("yrn", "logs", ["--logs", "20", "--seed", "1"],
        "the README's set: twenty logs of all nine formats in date order, the calls\n"
        "spread evenly from 1 February to 20 March, every network registered", 450),
    # Seed 27 gives the ACCESS.LOG logs about a tenth of the lines, so that
    # about 3.4 % of all lines are printed.
    Set("yrn", "mix", ["--logs", "20", "--seed", "27", "--in-period", "0.7",
                       "--unregistered", "0.5"],
        "twenty logs of all nine formats in date order, 70 % of the calls in the\n"
        "period, half of them on networks that YRN.CFG does not register", 500),
    Set("yrn", "rough", ["--logs", "20", "--seed", "5", "--lone-ends", "0.5",
                         "--long-lines", "0.02"],
        "like the README's set, with rough lines: a lone CR or a lone LF ends\n"
        "half of the lines, 2 % of the calls are longer than 255 bytes", None),
    Set("sab_len", "wterm", ["--logs", "1", "--seed", "2"],
        "one WTERM.TEL in date order, its calls spread evenly from 1 February\n"
        "to 20 March", 200),
    Set("sab_len", "wterm-mixed", ["--logs", "1", "--seed", "4", "--in-period", "0.5",
                                   "--interleave", "2"],
        "one WTERM.TEL, February and March lines alternating in runs of about\n"
        "two lines, as in a log merged from two machines", 200),
    Set("sab_len", "wterm-rough", ["--logs", "1", "--seed", "6", "--lone-ends", "0.5",
                                   "--long-lines", "0.02"],
        "one WTERM.TEL in date order with rough lines: a lone CR or a lone LF\n"
        "ends half of the lines, 2 % of the calls are longer than 255 bytes", None),
]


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


def write_sets(data_dir):
    """Writes every set that is missing or was written by another generator
    or with other arguments, all at once; the stamp of a set is written
    last, so a set cut short by an interruption is written again."""
    with open(GENERATOR, "rb") as source:
        generator = hashlib.sha1(source.read()).hexdigest()[:12]
    os.makedirs(data_dir, exist_ok=True)
    wanted = {}
    for kind in SETS:
        for mb in SIZES:
            wanted["%s-%d" % (kind.name, mb)] = (mb, kind.arguments)
    # Whatever else lies there is left from an earlier layout or run.
    for left in os.listdir(data_dir):
        if left not in wanted:
            shutil.rmtree(os.path.join(data_dir, left), ignore_errors=True)
    writing = []
    for name, (mb, arguments) in wanted.items():
        directory = os.path.join(data_dir, name)
        stamp = os.path.join(directory, "stamp")
        want = "%s %d MB, %s\n" % (generator, mb, " ".join(arguments))
        try:
            with open(stamp) as opened:
                if opened.read() == want:
                    continue
        except OSError:
            pass
        shutil.rmtree(directory, ignore_errors=True)
        writing.append((name, stamp, want, subprocess.Popen(
            [sys.executable, GENERATOR, directory, str(mb)] + arguments,
            stderr=subprocess.PIPE)))
    if writing:
        print("writing the benchmark logs %s into %s ..." % (
            " ".join(name for name, *_ in writing), data_dir), flush=True)
    for name, stamp, want, generating in writing:
        said = generating.communicate()[1].decode(errors="replace")
        if generating.returncode != 0:
            fail("writing %s failed:\n%s" % (name, said))
        with open(stamp, "w") as written:
            written.write(want)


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
    """The lines as both programs read them: a CR LF, a lone CR and a lone
    LF each end one (every file here ends with a line end)."""
    lines = 0
    for path in paths:
        with open(path, "rb") as log:
            carried_cr = False
            while block := log.read(1 << 20):
                lines += block.count(b"\r") + block.count(b"\n") - block.count(b"\r\n")
                if carried_cr and block.startswith(b"\n"):
                    lines -= 1  # a CR LF across two blocks
                carried_cr = block.endswith(b"\r")
    return lines


def divider(sab_len, master, work):
    """The division of a fresh copy of `master` in `work`: its command, its
    environment, the step that lays out its files anew (not timed; each
    division rewrites the log and appends to the split file), and the
    rewritten log and the split file."""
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

    return cmd, env, fresh, log, os.path.join(out, "WTERM.002")


def per_line(counts):
    """Instructions a line over the 10 MB set with start-up taken out, from
    (instructions, lines) of the 1 MB and the 10 MB run."""
    (ir_small, lines_small), (ir_large, lines_large) = counts[1], counts[10]
    return (ir_large - ir_small) / (lines_large - lines_small)


def percent(part, whole):
    return "%.1f %%" % (100.0 * part / whole)


class Yrn:
    """yrn over a set of twenty logs."""

    def __init__(self, bin_dir):
        self.yrn = os.path.join(bin_dir, "yrn")
        self.config = "-C" + BENCH_DIR + "/"
        self.env = yrn_env()

    def command(self, paths):
        return [self.yrn, self.config] + paths

    def heading(self):
        return "  %7s %9s %8s %11s %9s %9s %6s %9s %6s %8s" % (
            "MB", "lines", "printed", "unreadable",
            "yrn ms", "wc -l ms", "ratio", "awk ms", "ratio", "peak KB")

    def counts(self, paths):
        """What yrn makes of the logs: calls in the period, printed lines,
        unreadable lines."""
        said = start([self.yrn, "--json", self.config] + paths, env=self.env,
                     stdout=subprocess.PIPE)
        if said.returncode not in (0, 1):
            fail("yrn --json ended with %d" % said.returncode)
        document = json.loads(said.stdout)
        printed = sum(PRINTED in message for message in document["messages"])
        return document["access_count"], printed, document["bad_line_count"]

    def row(self, paths, runs, scratch):
        cmd = self.command(paths)
        t_yrn, t_wc, t_awk = alternate(
            runs, lambda: run(cmd, env=self.env, ok=(0, 1)),
            lambda: run(["wc", "-l"] + paths, env=TOOL_ENV),
            lambda: run(AWK_SUM + paths, env=TOOL_ENV))
        peak = peak_kb(cmd, self.env, ok=(0, 1))
        lines = line_count(paths)
        in_period, printed, unreadable = self.counts(paths)
        figures = {"lines": lines, "in period": in_period, "printed": printed, "peak": peak,
                   "ratios": (t_yrn / t_wc, t_yrn / t_awk)}
        text = "  %7.1f %9d %8d %11d %9.1f %9.1f %6.2f %9.1f %6.2f %8d" % (
            megabytes(paths), lines, printed, unreadable, t_yrn * 1e3, t_wc * 1e3,
            t_yrn / t_wc, t_awk * 1e3, t_yrn / t_awk, peak)
        return figures, text

    def remarks(self, figures, failed, label):
        small = figures[1]
        notes = ["over 1 MB yrn counts %d calls in the period (%s of the lines) and "
                 "prints %d lines (%s)" % (
                     small["in period"], percent(small["in period"], small["lines"]),
                     small["printed"], percent(small["printed"], small["lines"]))]
        wc_ratio, awk_ratio = figures[100]["ratios"]
        notes.append("over 100 MB: %.2fx wc -l (target %gx), %.2fx the awk sum "
                     "(target under %gx)" % (wc_ratio, TARGET_YRN_WC, awk_ratio, TARGET_YRN_AWK))
        if wc_ratio > TARGET_YRN_WC:
            failed.append("%s: %.2fx wc -l" % (label, wc_ratio))
        if awk_ratio >= TARGET_YRN_AWK:
            failed.append("%s: %.2fx the awk sum" % (label, awk_ratio))
        return notes

    def instructions(self, paths, scratch):
        return (instructions(self.command(paths), scratch, self.env, ok=(0, 1)),
                line_count(paths))


class SabLen:
    """sab_len -P940301 on one WTERM.TEL."""

    def __init__(self, bin_dir):
        self.sab_len = os.path.join(bin_dir, "sab_len")

    def heading(self):
        return "  %7s %9s %10s %8s %11s %11s %6s %8s %6s %8s" % (
            "MB", "lines", "split off", "kept",
            "sab_len ms", "cp+sync ms", "ratio", "cp ms", "ratio", "peak KB")

    def row(self, paths, runs, scratch):
        master = paths[0]
        cmd, env, fresh, log, split = divider(self.sab_len, master,
                                              os.path.join(scratch, "divide"))
        copy = os.path.join(scratch, "copy.TEL")

        def divide():
            fresh()
            return run(cmd, env=env)

        def copy_it(*then):
            if os.path.exists(copy):
                os.remove(copy)
            return run(["cp", master, copy], *then)

        t_div, t_synced, t_cp = alternate(runs, divide,
                                          lambda: copy_it(["sync", copy]), copy_it)
        os.remove(copy)
        fresh()
        peak = peak_kb(cmd, env)
        lines = line_count([master])
        split_off = line_count([split]) if os.path.exists(split) else 0
        kept = line_count([log])
        figures = {"ratio": t_div / t_synced, "peak": peak}
        text = "  %7.1f %9d %10s %8s %11.1f %11.1f %6.2f %8.1f %6.2f %8d" % (
            megabytes(paths), lines, percent(split_off, lines), percent(kept, lines),
            t_div * 1e3, t_synced * 1e3, t_div / t_synced, t_cp * 1e3, t_div / t_cp, peak)
        return figures, text

    def remarks(self, figures, failed, label):
        ratio = figures[100]["ratio"]
        if ratio > TARGET_SAB_SYNCED_CP:
            failed.append("%s: %.2fx cp+sync" % (label, ratio))
        return ["over 100 MB: %.2fx cp+sync (target %gx)" % (ratio, TARGET_SAB_SYNCED_CP)]

    def instructions(self, paths, scratch):
        cmd, env, fresh, _, _ = divider(self.sab_len, paths[0], os.path.join(scratch, "divide"))
        fresh()
        return instructions(cmd, scratch, env), line_count(paths)


def measure_set(kind, program, data_dir, runs, scratch, callgrind, failed):
    label = "%s on %s" % (kind.program, kind.name)
    print('%s on the set "%s"' % (
        "yrn" if kind.program == "yrn" else "sab_len " + CUT_OFF, kind.name))
    for line in kind.title.splitlines():
        print("  " + line)
    print(program.heading())
    figures = {}
    for mb in SIZES:
        figures[mb], text = program.row(set_paths(data_dir, "%s-%d" % (kind.name, mb)),
                                        runs, scratch)
        print(text, flush=True)
    notes = program.remarks(figures, failed, label)
    peaks = [figures[mb]["peak"] for mb in SIZES]
    notes.append("peak memory from 1 MB to 100 MB: %d KB to %d KB (target under %d KB, flat)"
                 % (min(peaks), max(peaks), TARGET_PEAK_KB))
    if max(peaks) >= TARGET_PEAK_KB:
        failed.append("%s: peak %d KB" % (label, max(peaks)))
    if callgrind:
        counts = {mb: program.instructions(set_paths(data_dir, "%s-%d" % (kind.name, mb)),
                                           scratch) for mb in (1, 10)}
        cost = per_line(counts)
        target = " (target %d)" % kind.target_ir if kind.target_ir else ""
        notes.append("instructions a line, start-up taken out: %.1f%s" % (cost, target))
        notes.append("  (callgrind: %d over the %d lines of 1 MB, %d over the %d lines of 10 MB)"
                     % (counts[1] + counts[10]))
        if kind.target_ir and cost > kind.target_ir:
            failed.append("%s: %.0f instructions a line" % (label, cost))
    for note in notes:
        print("  " + note)
    print()


def main():
    if len(sys.argv) != 4 or not sys.argv[3].isdigit() or int(sys.argv[3]) < 1:
        fail("usage: measure.py BIN_DIR DATA_DIR RUNS (RUNS a whole number from 1)")
    bin_dir, data_dir, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    callgrind = os.environ.get("CALLGRIND", "1") != "0"
    programs = {"yrn": Yrn(bin_dir), "sab_len": SabLen(bin_dir)}
    require([programs["yrn"].yrn, programs["sab_len"].sab_len, "wc", "awk", "cp", "sync",
             "/usr/bin/time"] + (["valgrind"] if callgrind else []))
    write_sets(data_dir)
    scratch = os.path.join(data_dir, "scratch")
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    failed = []

    print("yrn frozen at 20 March 1994 with bench/YRN.CFG; the awk sum is %s '%s'"
          % (os.path.basename(os.path.realpath(shutil.which("awk"))), AWK_SUM[1]))
    print("over the same files; times are medians of %d alternating runs%s" % (
        runs, "" if callgrind else "; instructions left out (CALLGRIND=0)"))
    print()
    for kind in SETS:
        measure_set(kind, programs[kind.program], data_dir, runs, scratch, callgrind, failed)
    shutil.rmtree(scratch, ignore_errors=True)

    print("missed: " + "; ".join(failed) if failed else "all targets met")


if __name__ == "__main__":
    main()
