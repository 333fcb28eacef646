"""prismet.batch: a library's records over a Dask cluster, a killed worker, failed chunks, --batch's listing."""
import json
import os
import signal
import subprocess
import sys
import time

import pytest

distributed = pytest.importorskip("distributed")

RUN_TIMEOUT = 240  # seconds for a whole run: only a hung run reaches it

TETRA = ("solid t\n"
         "facet normal 0 0 -1\nouter loop\nvertex 0 0 0\nvertex 0 {s} 0\nvertex {s} 0 0\nendloop\nendfacet\n"
         "facet normal 0 -1 0\nouter loop\nvertex 0 0 0\nvertex {s} 0 0\nvertex 0 0 {s}\nendloop\nendfacet\n"
         "facet normal -1 0 0\nouter loop\nvertex 0 0 0\nvertex 0 0 {s}\nvertex 0 {s} 0\nendloop\nendfacet\n"
         "facet normal 1 1 1\nouter loop\nvertex {s} 0 0\nvertex 0 {s} 0\nvertex 0 0 {s}\nendloop\nendfacet\n"
         "endsolid t\n")


def render_exe():
    exe = os.environ.get("PRISMET_RENDER")
    if not exe:
        pytest.skip("PRISMET_RENDER names no prismet-render")
    return exe


def make_library(root, count=60):
    """`count` tiny tetrahedra in two folders (some named .STL), a bad file among them, and a note."""
    (root / "a").mkdir(parents=True)
    (root / "b" / "deep").mkdir(parents=True)
    for i in range(count):
        folder = root / ("a" if i % 2 else "b/deep")
        name = f"part{i:02d}." + ("STL" if i % 7 == 0 else "stl")
        (folder / name).write_text(TETRA.format(s=1 + i))
    (root / "a" / "bad.stl").write_bytes(b"solid broken\nfacet normal 0 0 1\nouter loop\nvertex 1 2\n")
    (root / "a" / "notes.txt").write_text("not a model\n")
    return root


def environment(**extra):
    env = dict(os.environ)  # PYTHONPATH names the package in the build
    env.update(extra)
    return env


def batch_command(*args):
    return [sys.executable, "-m", "prismet.batch", *map(str, args)]


def records(stdout):
    return [json.loads(line) for line in stdout.splitlines()]


def write_script(path, body):
    path.write_text("#!/bin/sh\n" + body)
    path.chmod(0o755)
    return path


def expected_paths(root):
    """The model files under `root` in the order --batch lists them: byte order of the path."""
    found = [os.path.join(top, name) for top, _, names in os.walk(root) for name in names
             if os.path.splitext(name)[1].lower() == ".stl"]
    return sorted(found, key=os.fsencode)


@pytest.fixture
def cache_home(tmp_path, monkeypatch):
    """A thumbnail cache of the test's own, seen by the workers the test starts."""
    home = tmp_path / "cache"
    monkeypatch.setenv("XDG_CACHE_HOME", str(home))
    return home


def test_killed_worker_loses_no_file(tmp_path, cache_home):
    """A worker killed while it draws a chunk: the chunk is drawn again elsewhere, each file once."""
    exe = render_exe()
    library = make_library(tmp_path / "lib")
    (library / "a" / "gate.stl").write_text(TETRA.format(s=3))
    held, release = tmp_path / "held", tmp_path / "release"
    # Holds the gate file's chunk until the test has killed the worker drawing it.
    wrapper = write_script(tmp_path / "render.sh", f"""
input=$(cat)
case "$input" in *gate.stl*)
  if [ ! -e '{release}' ]; then
    echo $PPID > '{held}.new' && mv '{held}.new' '{held}'
    n=0; while [ ! -e '{release}' ] && [ $n -lt 2400 ]; do sleep 0.05; n=$((n+1)); done
    [ "$(cat '{release}')" = "$PPID" ] && exit 9  # the killed worker's orphan draws nothing
  fi;;
esac
printf '%s\\n' "$input" | exec '{exe}' "$@"
""")
    paths = expected_paths(library)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, distributed.Client(cluster) as client:
        worker_pids = set(client.run(os.getpid).values())
        run = subprocess.Popen(batch_command("--scheduler", cluster.scheduler_address, "--chunk", 1,
                                             "--render", wrapper, library),
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=environment())
        try:
            deadline = time.monotonic() + RUN_TIMEOUT
            while not held.exists():
                assert run.poll() is None, run.stderr.read()
                assert time.monotonic() < deadline, "the gate file's chunk never started"
                time.sleep(0.05)
            victim = int(held.read_text())
            assert victim in worker_pids
            os.kill(victim, signal.SIGKILL)
            release.write_text(f"{victim}\n")
            stdout, stderr = run.communicate(timeout=RUN_TIMEOUT)
        finally:
            release.touch()
            if run.poll() is None:
                run.kill()
                run.communicate()
    assert run.returncode == 1, stderr
    first = records(stdout)
    assert [r["path"] for r in first] == paths
    by_path = {r["path"]: r for r in first}
    bad = by_path.pop(str(library / "a" / "bad.stl"))
    assert bad["status"] == "failed" and "bad.stl" in bad["message"] and bad["thumbnail"] is None
    # A chunk whose records died with the worker before they were fetched is drawn again: current then.
    assert {r["status"] for r in by_path.values()} <= {"done", "current"}
    assert by_path[str(library / "a" / "gate.stl")]["status"] == "done"
    for record in by_path.values():
        assert record["thumbnail"].startswith(str(cache_home / "thumbnails" / "large"))
        assert os.path.isfile(record["thumbnail"])

    # Again on a local cluster of the module's own: every drawn file is current now.
    again = subprocess.run(batch_command("--workers", 2, "--chunk", 7, library), capture_output=True,
                           text=True, env=environment(), timeout=RUN_TIMEOUT, check=False)
    assert again.returncode == 1, again.stderr
    second = records(again.stdout)
    assert [r["path"] for r in second] == paths
    assert [r["status"] for r in second] == ["failed" if p.endswith("bad.stl") else "current" for p in paths]
    assert [r["thumbnail"] for r in second] == [r["thumbnail"] for r in first]


@pytest.mark.parametrize("body, env, reason", [
    # The program refuses the chunk: its last word on standard error is the reason.
    ("echo 'prismet-render: the disk is full' >&2; exit 3", {}, "status 3: prismet-render: the disk is full"),
    # The program gives fewer records than files.
    ("exit 0", {}, "0 records for 3 files"),
    # The chunk ends every worker that takes it, until the scheduler gives up on it.
    ("kill -9 $PPID; exit 9", {"DASK_DISTRIBUTED__SCHEDULER__ALLOWED_FAILURES": "1"}, "KilledWorker"),
])
def test_chunk_that_fails_for_good(tmp_path, cache_home, body, env, reason):
    """A chunk whose task fails for good gives a failed record per file, with the reason; others go on."""
    exe = render_exe()
    library = tmp_path / "lib"
    library.mkdir()
    names = [f"m{i}.stl" for i in range(9)]
    for i, name in enumerate(names):
        (library / name).write_text(TETRA.format(s=1 + i))
    # Files m3..m5 make the second chunk of three.
    wrapper = write_script(tmp_path / "render.sh", f"""
input=$(cat)
case "$input" in *m4.stl*) {body};; esac
printf '%s\\n' "$input" | exec '{exe}' "$@"
""")
    done = subprocess.run(batch_command("--workers", 2, "--chunk", 3, "--render", wrapper, library),
                          capture_output=True, text=True, env=environment(**env), timeout=RUN_TIMEOUT, check=False)
    assert done.returncode == 1, done.stderr
    got = records(done.stdout)
    assert [os.path.basename(r["path"]) for r in got] == names
    for i, record in enumerate(got):
        if 3 <= i <= 5:
            assert record["status"] == "failed" and reason in record["message"], record
            assert record["thumbnail"] is None
        else:  # current: drawn again after a worker holding its records was lost
            assert record["status"] in ("done", "current"), record


def test_listing_and_records_match_batch(tmp_path, cache_home):
    """Folders, files and a list on standard input give --batch's very records, chunked or not."""
    exe = render_exe()
    library = make_library(tmp_path / "lib", count=12)
    (library / "b" / "bad.stl").write_text("solid twin\n")  # its name repeats a/bad.stl's
    (library / "b" / "a.obj").write_text("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")
    inputs = [library / "b", library / "a" / "part01.stl", tmp_path / "missing.stl", "-", library / "a"]
    stdin = f"{library / 'a' / 'part03.stl'}\n\n{library / 'b' / 'deep' / 'part00.STL'}\r\n"

    def run(command, out):
        done = subprocess.run([*map(str, [*command, "--size", 64, "--output-dir", out, *inputs])], input=stdin,
                              capture_output=True, text=True, env=environment(), timeout=RUN_TIMEOUT,
                              check=False)
        assert done.returncode == 1, done.stderr
        return [(r["path"], r["status"], r["message"], r["thumbnail"] and os.path.basename(r["thumbnail"]))
                for r in records(done.stdout)]

    expected = run([exe, "--batch"], tmp_path / "one")
    assert run(batch_command("--workers", 2, "--chunk", 4), tmp_path / "many") == expected
    statuses = {status for _, status, _, _ in expected}
    assert statuses == {"done", "failed"}
    assert sorted(os.listdir(tmp_path / "many")) == sorted(os.listdir(tmp_path / "one"))


def test_up_axis_reaches_the_workers(tmp_path, cache_home):
    """--up y draws every thumbnail as prismet-render --batch --up y does, not as z."""
    exe = render_exe()
    library = make_library(tmp_path / "lib", count=3)

    def run(command, out):
        done = subprocess.run([*map(str, [*command, "--size", 64, "--output-dir", out, library])],
                              capture_output=True, text=True, env=environment(), timeout=RUN_TIMEOUT,
                              check=False)
        assert done.returncode == 1, done.stderr  # the library holds one bad file
        return {name: (out / name).read_bytes() for name in sorted(os.listdir(out))}

    expected = run([exe, "--batch", "--up", "y"], tmp_path / "one")
    assert run(batch_command("--workers", 1, "--up", "y"), tmp_path / "many") == expected
    assert run([exe, "--batch"], tmp_path / "z") != expected
