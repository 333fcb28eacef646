"""The thumbnails of a model library made by the workers of a Dask cluster, one record a file."""
import argparse
import asyncio
import json
import os
import pathlib
import shutil
import subprocess
import sys
import uuid

_MODEL_EXTENSIONS = (".stl", ".obj", ".3mf")
_RENDER_NAME = "prismet-render"


def is_model_file_name(name):
    """True for the names prismet-render --batch searches folders for: .stl, .obj, .3mf in any case."""
    return os.path.splitext(name)[1].lower() in _MODEL_EXTENSIONS


def _failed(path, message):
    return {"path": path, "status": "failed", "message": message, "thumbnail": None, "facts": None, "ms": 0}


def _search_folder(folder):
    """The model files under a folder in name order, and the record of a folder that could not be searched."""
    found = []
    problems = []

    def note(error):
        problems.append(error)

    for top, _dirs, files in os.walk(folder, onerror=note):
        for name in files:
            path = os.path.join(top, name)
            if is_model_file_name(name) and os.path.isfile(path):
                found.append(path)
    found.sort(key=os.fsencode)
    entries = [(path, None) for path in found]
    if problems:
        entries.append((folder, f"cannot search the folder '{folder}': {problems[0].strerror}"))
    return entries


def gather_entries(paths, stdin=None):
    """(path, problem) for every input, as --batch lists them: problem is None for a file to draw."""
    entries = []
    stdin_read = False
    for path in paths:
        if path == "-":
            if stdin_read:
                continue
            stdin_read = True
            for line in (stdin or sys.stdin):
                line = line.rstrip("\n").rstrip("\r")
                if line:
                    entries.append((line, None))
        elif os.path.isdir(path):
            entries.extend(_search_folder(path))
        else:
            entries.append((path, None))
    return entries


def find_render(given=None):
    """The prismet-render to run: the one given, the one beside the package in the build, or PATH's."""
    if given:
        return given
    beside = pathlib.Path(__file__).resolve().parents[2] / _RENDER_NAME
    if beside.is_file() and os.access(beside, os.X_OK):
        return str(beside)
    on_path = shutil.which(_RENDER_NAME)
    if on_path:
        return on_path
    raise FileNotFoundError(f"no {_RENDER_NAME} beside the package or on PATH: name one with --render")


def run_chunk(paths, folder, size, output_dir, render, up=None):
    """One task: prismet-render --batch over a chunk of files in `folder`; its JSON lines, one a file.

    Raises when the program cannot run or does not give a record for every file, so that the chunk
    is reported as failed with the reason."""
    command = [find_render(render), "--batch", "--jobs", "1", "--size", str(size)]
    if output_dir:
        command += ["--output-dir", output_dir]
    if up:
        command += ["--up", up]
    # The list goes on standard input, so a path that starts with '-' stays a path.
    done = subprocess.run(command + ["-"], input="".join(p + "\n" for p in paths), cwd=folder,
                          capture_output=True, text=True, errors="surrogateescape", check=False)
    lines = [line for line in done.stdout.splitlines() if line.strip()]
    if done.returncode not in (0, 1) or len(lines) != len(paths):
        reason = done.stderr.strip().splitlines()[-1:] or [f"{len(lines)} records for {len(paths)} files"]
        raise RuntimeError(f"{_RENDER_NAME} --batch ended with status {done.returncode}: {reason[0]}")
    return lines


def _chunks(entries, chunk, output_dir):
    """Plans the work: (index, paths) chunks of files to draw, and the records known without drawing."""
    known = {}
    names = set()
    todo = []
    for index, (path, problem) in enumerate(entries):
        if problem is not None:
            known[index] = _failed(path, problem)
            continue
        if output_dir:
            name = os.path.basename(path)
            if name in names:
                known[index] = _failed(path, f"another file named '{name}' was given before: "
                                             "its thumbnail would replace that one")
                continue
            names.add(name)
        todo.append(index)
    plans = [todo[i:i + chunk] for i in range(0, len(todo), chunk)]
    return plans, known


def _records_of(result, plan, entries):
    """The records of one finished task, in the chunk's order; a failed one gives a record per file."""
    try:
        lines = result()
    except (Exception, asyncio.CancelledError) as error:  # pylint: disable=broad-except  # lost: failed records
        reason = f"the chunk's task failed: {type(error).__name__}: {error}"
        return [json.dumps(_failed(entries[i][0], reason), separators=(",", ":")) for i in plan]
    return lines


def run(entries, client, *, size=256, output_dir=None, chunk=16, render=None, out=None, up=None):
    """Draws the entries' thumbnails on the client's workers; writes the records in input order to
    `out` as they are ready and returns how many failed."""
    from distributed import as_completed  # pylint: disable=import-outside-toplevel

    out = out or sys.stdout
    plans, known = _chunks(entries, chunk, output_dir)
    folder = os.getcwd()
    run_id = uuid.uuid4().hex
    futures = {}
    for number, plan in enumerate(plans):
        paths = [entries[i][0] for i in plan]
        future = client.submit(run_chunk, paths, folder, size, output_dir, render, up, pure=False,
                               key=f"prismet-batch-{run_id}-{number}")
        futures[future] = plan
    ready = {index: json.dumps(record, separators=(",", ":")) for index, record in known.items()}
    counts = {"written": 0, "failed": 0}

    def write_ready():
        while counts["written"] in ready:
            line = ready.pop(counts["written"])
            counts["failed"] += json.loads(line).get("status") == "failed"
            out.write(line + "\n")
            counts["written"] += 1
        out.flush()

    write_ready()
    for future in as_completed(list(futures)):
        plan = futures.pop(future)
        for index, line in zip(plan, _records_of(future.result, plan, entries)):
            ready[index] = line
        future.release()  # its records leave the worker's memory
        write_ready()
    return counts["failed"]


def _arguments(argv):
    parser = argparse.ArgumentParser(
        prog="python3 -m prismet.batch",
        description="Makes the thumbnails of model files on the workers of a Dask cluster, as "
                    "prismet-render --batch does on one machine, and prints one JSON line per file "
                    "in the order given.",
        epilog="Each task runs prismet-render --batch over one chunk of files: the one named by "
               "--render, else the one beside this package in the build, else the one on PATH of "
               "the worker's machine. Exit status: 0 when no file failed, 1 when some did, 2 for a "
               "wrong command line.")
    parser.add_argument("paths", nargs="+", metavar="PATH",
                        help="a model file, a folder (searched down for .stl, .obj and .3mf files) "
                             "or - for a list of paths on standard input, one a line")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="the Dask scheduler to use (tcp://HOST:8786); without it a local cluster "
                             "is started, one worker process per core")
    parser.add_argument("--timeout", type=float, default=30, metavar="SECONDS",
                        help="how long to try to reach the scheduler (default 30)")
    parser.add_argument("--workers", type=int, metavar="N",
                        help="worker processes of the local cluster (default: one per core)")
    parser.add_argument("--size", type=int, default=256, metavar="N", help="thumbnail size (default 256)")
    parser.add_argument("--output-dir", metavar="DIR",
                        help="write the thumbnails into DIR, a folder every worker sees, rather than "
                             "into each worker machine's thumbnail cache")
    parser.add_argument("--chunk", type=int, default=16, metavar="K",
                        help="files per task (default 16)")
    parser.add_argument("--render", metavar="PATH", help="the prismet-render each task runs")
    parser.add_argument("--up", choices=("z", "y"),
                        help="the model axis that points up in the thumbnails (z, the default, or y)")
    args = parser.parse_args(argv)
    if args.chunk < 1:
        parser.error("--chunk must be at least 1")
    if args.workers is not None and args.workers < 1:
        parser.error("--workers must be at least 1")
    if args.workers is not None and args.scheduler:
        parser.error("--workers is for the local cluster: give it without --scheduler")
    if args.output_dir and not 1 <= args.size <= 1024:
        parser.error("--size must be from 1 to 1024")
    if not args.output_dir and args.size not in (128, 256, 512, 1024):
        parser.error("--size must be 128, 256, 512 or 1024 for the thumbnail cache")
    if args.output_dir:
        args.output_dir = os.path.abspath(args.output_dir)
    if args.render:
        args.render = os.path.abspath(args.render) if os.sep in args.render else args.render
    return args


def main(argv=None):
    """The command line; returns the exit status."""
    args = _arguments(argv)
    import distributed  # pylint: disable=import-outside-toplevel

    entries = gather_entries(args.paths)
    if args.scheduler:
        try:
            client = distributed.Client(args.scheduler, timeout=args.timeout)
        except (OSError, ValueError) as error:
            print(f"python3 -m prismet.batch: cannot reach the scheduler '{args.scheduler}': {error}",
                  file=sys.stderr)
            return 2
        cluster = None
    else:
        cluster = distributed.LocalCluster(n_workers=args.workers or os.cpu_count(), threads_per_worker=1,
                                           processes=True, dashboard_address=None)
        client = distributed.Client(cluster)
    try:
        failed = run(entries, client, size=args.size, output_dir=args.output_dir, chunk=args.chunk,
                     render=args.render, up=args.up)
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    print(f"{len(entries)} files, {failed} failed", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    # The tasks must name this module by its package name, which workers import, not as __main__.
    from prismet import batch as _batch  # pylint: disable=import-self

    sys.exit(_batch.main())
