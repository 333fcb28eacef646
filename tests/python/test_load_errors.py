"""Files that cannot be read, or only in part: LoadError with the library's
words, the file and the line, and never a crash or a hang."""
import os
import pickle
import warnings

import pytest

import prismet
from conftest import CORE_NS, TETRA, write_3mf


def ascii_facets(count):
    return "".join(f"facet normal 0 0 1 outer loop vertex {i} 0 0 vertex 1 0 0 vertex 0 1 0 endloop endfacet\n"
                   for i in range(count))


# (file name, content or None for no file, the cause, its line)
PROBLEMS = {
    "missing": ("missing.stl", None, "the file does not exist", None),
    "notAModel": ("refused.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 3\n",
                  "line 4: a facet names vertex 3, but there are only 3 vertices (counted from 0)", 4),
    "notAZip": ("broken.3mf", "not a zip", "not a zip archive, or a damaged one (Not a zip archive)", None),
    "folder": ("folder.stl", "", "it is a folder, not a file", None),
}


@pytest.mark.parametrize("name", PROBLEMS)
def test_load_error_names_the_file_and_the_cause(tmp_path, name):
    file_name, content, cause, line = PROBLEMS[name]
    path = tmp_path / file_name
    if content == "":
        path.mkdir()
    elif content is not None:
        path.write_text(content)
    with pytest.raises(prismet.LoadError) as failed:
        prismet.load(path)
    error = failed.value
    assert isinstance(error, Exception)
    assert error.path == str(path) and error.part is None
    assert error.cause == cause and error.line == line
    assert error.message == str(error) == f"Cannot read {path}: {cause}"
    copy = pickle.loads(pickle.dumps(error))
    assert (copy.message, copy.path, copy.part, copy.cause, copy.line) == (error.message, error.path, None, cause, line)


def test_a_broken_part_of_a_3mf_package_is_named(tmp_path):
    path = write_3mf(tmp_path / "broken.3mf",
                     f'<?xml version="1.0" encoding="UTF-8"?>\n<model xmlns="{CORE_NS}">\n<resources>\n'
                     f'<object id="1" type="model">{TETRA}</object>\n<oops\n</resources>\n</model>\n')
    with pytest.raises(prismet.LoadError) as failed:
        prismet.load(path)
    error = failed.value
    assert error.path == str(path)
    assert error.part == "/3D/3dmodel.model" and error.line == 6
    assert error.message == f"Cannot read {path}: {error.cause}"
    assert error.cause == "part /3D/3dmodel.model, line 6: not well-formed (invalid token)"


def test_a_pipe_is_refused_without_reading_it(tmp_path):
    pipe = tmp_path / "pipe.stl"
    os.mkfifo(pipe)
    with pytest.raises(prismet.LoadError, match="not a regular file"):
        prismet.load(pipe)


def test_a_partial_read_is_the_part_and_a_warning(tmp_path):
    path = tmp_path / "partial.stl"
    path.write_text("solid p\n" + ascii_facets(12) + "oops\n")
    with pytest.warns(prismet.PartialReadWarning, match="Only part of .* could be read"):
        model = prismet.load(path)
    assert model.face_count == 12
    assert model.problem == (f"Only part of {path} could be read: line 14: a facet should start here with "
                             '"facet normal"; the first 12 facets are shown')
    whole = tmp_path / "whole.stl"
    whole.write_text("solid p\n" + ascii_facets(2) + "endsolid p\n")
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert prismet.load(whole).problem is None


def test_a_name_that_is_not_utf8_comes_back_as_given(tmp_path):
    path = os.fsencode(tmp_path) + b"/caf\xe9.stl"
    with pytest.raises(prismet.LoadError) as failed:
        prismet.load(path)
    assert failed.value.path == os.fsdecode(path)
    assert os.fsencode(failed.value.message).endswith(b"caf\xe9.stl: the file does not exist")


@pytest.mark.parametrize("content", [b"", b"\x00" * 83, b"solid x\nfacet normal 1e999 nan 0\n",
                                     b"v 1 2\nf 0 0 0\n", b"PK\x03\x04" + b"\xff" * 40],
                         ids=["empty", "shortBinary", "hugeNumbers", "shortVertex", "brokenZipHeader"])
def test_odd_files_never_crash(tmp_path, content):
    path = tmp_path / "odd.stl"
    path.write_bytes(content)
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            model = prismet.load(path)
    except prismet.LoadError as error:
        assert str(path) in error.message
    else:
        assert model.vertices.shape[1] == 3 and isinstance(model.facts, dict)
