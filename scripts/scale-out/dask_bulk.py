#!/usr/bin/python3
"""Streams a large address list through `dorvanta-cli bulk -` on a local Dask cluster.

    dask_bulk.py [--cli PATH] [--workers 2] [--partition-bytes N] [--skip-first]
                 INPUT OUTPUT [-- BULK OPTIONS...]

The list is cut into partitions of about --partition-bytes at line ends; a Dask bag holds one
byte range per partition. Every worker process keeps one long-lived `dorvanta-cli bulk -` (the
engine is loaded once per worker) and feeds it the lines of each of its partitions, one line at a
time, reading one answer line per input line. The driver writes the partitions' answers to OUTPUT
in input order, numbered by the line's place in the whole list, so OUTPUT equals, byte for byte,
the standard output of one `dorvanta-cli bulk - < INPUT` with the same options.

BULK OPTIONS go to every `dorvanta-cli bulk` as given (--data, --delimiter, --columns,
--threads); --skip-first is applied here, to the first partition only.
"""

import argparse
import os
import re
import subprocess
import sys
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


class BulkProcess(WorkerPlugin):
    """One `dorvanta-cli bulk -` per worker process, started with the worker, ended with it."""

    def __init__(self, command):
        self.command = command
        self.process = None
        self.lock = None  # made on the worker: a lock cannot travel there

    def setup(self, worker):
        self.lock = threading.Lock()
        # Standard error holds the end-of-run counts of this worker's share (and the primer
        # below), or why the command could not start; it is read when the process ends.
        self.process = subprocess.Popen(self.command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        # A first blank line: the engine is loaded before any partition arrives, and no line of
        # the list is ever the stream's first (whose byte-order mark the command would drop).
        self.process.stdin.write(b"\n")
        self.process.stdin.flush()
        if not self.process.stdout.readline():
            _, error = self.process.communicate()
            raise RuntimeError(" ".join(self.command) + ": " + error.decode("utf-8", "replace"))

    def teardown(self, worker):
        if self.process and self.process.poll() is None:
            self.process.communicate()  # closes its standard input: the command ends

    def answer(self, lines):
        """The answer lines of `lines` (bytes without line ends), sequence numbers cut off."""
        with self.lock:
            process = self.process

            def feed():
                for line in lines:
                    process.stdin.write(line + b"\n")
                process.stdin.flush()

            writer = threading.Thread(target=feed)
            writer.start()
            answers = []
            for _ in lines:
                answer = process.stdout.readline()
                if not answer.endswith(b"\n"):
                    raise RuntimeError("dorvanta-cli bulk - 이 중간에 끝났습니다")
                answers.append(answer[answer.index(b"|"):])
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
    with LocalCluster(n_workers=options.workers, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        client.register_worker_plugin(BulkProcess(command), name=PLUGIN_NAME)
        answers = bag.from_sequence(ranges, npartitions=max(1, len(ranges))).map(answer_range)
        futures = client.compute(answers.to_delayed())
        number = 0
        with open(options.output, "wb") as out:
            # The answers of each partition in turn, numbered by their lines' place in the list.
            for future in futures:
                for ranged in future.result():
                    for answer in ranged:
                        number += 1
                        out.write(b"%d%s" % (number, answer))
                future.release()
    return 0


if __name__ == "__main__":
    sys.exit(main())
