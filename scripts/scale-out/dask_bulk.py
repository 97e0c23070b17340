#!/usr/bin/python3
"""Streams a large address list through `dorvanta-cli bulk -` on a local Dask cluster.

    dask_bulk.py [--cli PATH] [--workers 2] [--partition-bytes N] [--skip-first]
                 INPUT OUTPUT [-- BULK OPTIONS...]

The list is cut into partitions of about --partition-bytes at line ends; a Dask bag holds one
byte range per partition. Every worker process keeps one long-lived `dorvanta-cli bulk -` (the
engine is loaded once per worker) and pipes the lines of each of its partitions through it. The
driver writes the partitions' answers to OUTPUT in input order, numbered by the line's place in
the whole list, so OUTPUT equals, byte for byte, the standard output of one
`dorvanta-cli bulk - < INPUT` with the same options.

BULK OPTIONS go to every `dorvanta-cli bulk` as given (--data, --delimiter, --columns,
--threads); --skip-first is applied here, to the first partition only.
"""

import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile
import threading

from dask import bag
from distributed import Client, LocalCluster, get_worker
from distributed.diagnostics.plugin import WorkerPlugin

PLUGIN_NAME = "dorvanta-bulk"
BOM = b"\xef\xbb\xbf"
# The line ends of `dorvanta-cli bulk -`: CR LF, LF or a lone CR.
LINE_END = re.compile(rb"\r\n|\r|\n")
# The bytes looked at for an empty or binary input, as the command judges its standard input.
CHECKED_BYTES = 1 << 16
# Partitions computed ahead of the one being written, per worker: the answers waiting in memory
# stay bounded however long the list is.
AHEAD_PER_WORKER = 2


class BulkProcess(WorkerPlugin):
    """One `dorvanta-cli bulk -` per worker process, started with the worker, ended with it.

    The command's standard error (its end-of-run counts, or why it could not start) goes to a
    temporary file, so it can never fill a pipe nobody reads; it is quoted when the command fails.
    """

    def __init__(self, command):
        self.command = command
        self.process = None
        self.errors = None
        self.lock = None  # made on the worker: a lock cannot be pickled
        self.primed = False

    def setup(self, worker):
        self.lock = threading.Lock()
        self.start()

    def start(self):
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen(self.command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.errors)
        # A first blank line, answered before any line of the list: no line of the list is ever
        # the stream's first, whose byte-order mark the command would drop. Its answer is read by
        # the first task, so the worker's event loop never waits for the engine to load.
        try:
            self.process.stdin.write(b"\n")
            self.process.stdin.flush()
        except OSError:
            pass  # the command ended at once: the first task reports it
        self.primed = False

    def teardown(self, worker):
        if self.process:
            try:
                self.process.stdin.close()  # the command ends at the end of its input
                self.process.wait(timeout=60)
            except (OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()
            self.errors.close()

    def failure(self, what):
        """Ends the command and gives the error naming it, what went wrong, its exit code and its
        standard error; the next task starts a new command."""
        try:
            self.process.stdin.close()
            code = self.process.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
            code = self.process.wait()
        self.errors.seek(0)
        detail = self.errors.read().decode("utf-8", "replace").strip()
        self.errors.close()
        self.process = None
        return RuntimeError("%s: %s (종료 코드 %s)\n%s" % (" ".join(self.command), what, code, detail))

    def answer(self, lines):
        """The answer lines of `lines` (bytes without line ends), their sequence numbers cut off.

        A writer thread feeds the lines while this thread reads the answers, so neither pipe can
        fill up with the other side waiting."""
        with self.lock:
            if self.process is None:
                self.start()
            process = self.process
            if not self.primed:
                if not process.stdout.readline().endswith(b"\n"):
                    raise self.failure("시작하지 못했습니다")
                self.primed = True

            def feed():
                try:
                    process.stdin.writelines(line + b"\n" for line in lines)
                    process.stdin.flush()
                except OSError:
                    pass  # the command ended: the reader below reports it

            writer = threading.Thread(target=feed, daemon=True)
            writer.start()
            answers = []
            for _ in lines:
                answer = process.stdout.readline()
                bar = answer.find(b"|")
                if not answer.endswith(b"\n") or bar < 0:
                    raise self.failure("답을 다 주지 못하고 끝났습니다")
                answers.append(answer[bar:])
            writer.join()
            return answers


def read_range(path, begin, end):
    with open(path, "rb") as f:
        f.seek(begin)
        return f.read(end - begin)


def split_lines(data):
    """The lines of `data` without their ends; a last line without an end is a line too."""
    lines = LINE_END.split(data)
    if lines and lines[-1] == b"":
        lines.pop()
    return lines


def answer_range(byte_range):
    path, begin, end = byte_range
    return get_worker().plugins[PLUGIN_NAME].answer(split_lines(read_range(path, begin, end)))


def line_end_after(f, position, size):
    """The offset just past the first line end at or after `position` (CR LF kept together)."""
    f.seek(position)
    while position < size:
        block = f.read(CHECKED_BYTES)
        found = LINE_END.search(block)
        if found and (found.end() < len(block) or block[-1:] != b"\r"):
            return position + found.end()
        if found:  # a CR at the end of the block: an LF may follow it
            f.seek(position + found.end())
            return position + found.end() + (1 if f.read(1) == b"\n" else 0)
        position += len(block)
    return size


def partitions(path, partition_bytes, skip_first):
    """(path, begin, end) byte ranges that cut the list only at line ends."""
    size = os.path.getsize(path)
    with open(path, "rb") as f:
        begin = 3 if f.read(3) == BOM else 0
        if skip_first:
            begin = line_end_after(f, begin, size)
        ranges = []
        while begin < size:
            end = line_end_after(f, min(begin + partition_bytes, size) - 1, size)
            ranges.append((path, begin, end))
            begin = end
    return ranges


def refusal(path):
    """The command's message for an empty or binary list, or None."""
    with open(path, "rb") as f:
        start = f.read(CHECKED_BYTES)
    body = start[3:] if start.startswith(BOM) else start
    if not body:
        return path + " 파일이 비어 있습니다."
    if b"\0" in body:
        return path + " 파일은 텍스트 파일이 아닙니다(NUL 바이트가 있는 이진 파일)."
    return None


def write_in_order(client, parts, ahead, out):
    """Computes the partitions `ahead` at a time and writes their answers in input order, each
    numbered by its line's place in the whole list, as one command numbers its lines."""
    pending = collections.deque()
    number = 0
    for part in parts:
        pending.append(client.compute(part))
        if len(pending) < ahead:
            continue
        number = write_answers(pending.popleft(), number, out)
    while pending:
        number = write_answers(pending.popleft(), number, out)


def write_answers(future, number, out):
    for ranged in future.result():  # a partition holds the answers of one byte range
        for answer in ranged:
            number += 1
            out.write(b"%d%s" % (number, answer))
    future.release()
    return number


def main():
    args = sys.argv[1:]
    bulk_options = []
    if "--" in args:
        bulk_options = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", default="dorvanta-cli", help="the dorvanta-cli program")
    parser.add_argument("--workers", type=int, default=2, help="worker processes of the local cluster")
    parser.add_argument("--partition-bytes", type=int, default=8 << 20, help="about this many bytes a partition")
    parser.add_argument("--skip-first", action="store_true", help="the list's first line is a heading")
    parser.add_argument("input")
    parser.add_argument("output")
    options = parser.parse_args(args)

    refused = refusal(options.input)
    if refused:
        print(refused, file=sys.stderr)
        return 1
    ranges = partitions(options.input, max(1, options.partition_bytes), options.skip_first)
    command = [options.cli, "bulk", *bulk_options, "-"]
    workers = max(1, options.workers)
    # The workers' scratch space is the run's own, removed at its end.
    with tempfile.TemporaryDirectory(prefix="dask-bulk-") as scratch, \
            LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None,
                         local_directory=scratch) as cluster, Client(cluster) as client:
        client.register_worker_plugin(BulkProcess(command), name=PLUGIN_NAME)
        answers = bag.from_sequence(ranges, npartitions=max(1, len(ranges))).map(answer_range)
        try:
            with open(options.output, "wb") as out:
                write_in_order(client, answers.to_delayed(), AHEAD_PER_WORKER * workers, out)
        except RuntimeError as error:
            print(error, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
