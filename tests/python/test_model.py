"""Models in Python: their facts as prismet-render --info gives them, the
arrays over the model's own memory, and models made from numpy arrays."""
import gc

import numpy as np
import pytest

import prismet
from conftest import EXAMPLES, MODELS, info_json


@pytest.mark.parametrize("path", [
    EXAMPLES / "torus.stl",                    # binary
    MODELS / "numpystl__ascii_Cube.stl",       # ascii
    EXAMPLES / "pyramid.obj",                  # the vertex/facet list
    MODELS / "trimesh__box.obj",               # Wavefront
    MODELS / "assimp__box.3mf",                # a unit
    MODELS / "trimesh__P_XPM_0331_01.3mf",     # a warning
    MODELS / "trimesh__stl_empty_bin.stl",     # no vertices: no bounds
], ids=lambda p: p.name)
def test_facts_are_those_of_info_json(path):
    model = prismet.load(path)
    expected = info_json(path)
    assert model.format == expected.pop("format")
    assert model.path == expected.pop("path") == str(path)
    assert model.facts == expected
    assert model.warnings == expected.get("warnings", [])
    assert model.vertex_count == expected["vertices"] and model.face_count == expected["facets"]
    if model.vertex_count:
        assert model.bounds == (tuple(expected["min"]), tuple(expected["max"]))
        assert model.vertices.min(axis=0).tolist() == expected["min"]


def test_support_is_a_model_of_its_own(support_3mf):
    model = prismet.load(support_3mf)
    expected = info_json(support_3mf)
    assert model.unit == "inch" and model.format == "3mf"
    assert model.support is not None and model.support is model.support
    assert model.support.facts == expected["support"]
    assert model.support.bounds[0] == (0.0, 0.0, -5.0)
    assert model.face_count == 4 and model.support.face_count == 1
    assert prismet.load(EXAMPLES / "cube.stl").support is None


def test_arrays_view_the_models_memory():
    model = prismet.load(EXAMPLES / "torus.stl")
    for name, dtype in (("vertices", np.float32), ("faces", np.uint32)):
        first, second = getattr(model, name), getattr(model, name)
        assert first.dtype == dtype and first.shape[1] == 3
        assert first.base is model and second.base is model
        assert first.__array_interface__["data"][0] == second.__array_interface__["data"][0]
        assert not first.flags.writeable
        with pytest.raises(ValueError):
            first[0, 0] = 1
        with pytest.raises(ValueError):
            first.setflags(write=True)
    assert model.faces.strides == (16, 4)
    assert model.faces.max() == model.vertex_count - 1


def test_arrays_keep_the_model_alive():
    model = prismet.load(EXAMPLES / "pyramid.obj")
    vertices, faces = model.vertices, model.faces
    copies = vertices.copy(), faces.copy()
    del model
    gc.collect()
    prismet.load(EXAMPLES / "torus.stl")  # memory the freed mesh would have gone to
    assert np.array_equal(vertices, copies[0]) and np.array_equal(faces, copies[1])


def test_arrays_of_an_empty_model():
    model = prismet.load(MODELS / "trimesh__stl_empty_bin.stl")
    assert model.vertices.shape == (0, 3) and model.faces.shape == (0, 3)
    assert model.bounds == ((0, 0, 0), (0, 0, 0))


TETRA_VERTICES = [[0, 0, 0], [10, 0, 0], [0, 10, 0], [0, 0, 10]]
TETRA_FACES = [[0, 2, 1], [0, 1, 3], [1, 2, 3], [0, 3, 2]]


@pytest.mark.parametrize("vertex_type, face_type", [
    (np.float32, np.uint32), (np.float64, np.int64), (np.float64, np.int8), (np.int32, np.uint16)])
def test_from_arrays_takes_the_usual_types(vertex_type, face_type):
    model = prismet.Model.from_arrays(np.array(TETRA_VERTICES, vertex_type), np.array(TETRA_FACES, face_type))
    assert model.format is None and model.path is None and model.unit is None
    assert model.vertices.tolist() == TETRA_VERTICES and model.faces.tolist() == TETRA_FACES
    assert model.facts["closed"] and model.facts["volume"] == pytest.approx(1000 / 6)


def test_from_arrays_gives_the_mesh_of_the_file():
    read = prismet.load(MODELS / "trimesh__box.obj")
    made = prismet.Model.from_arrays(read.vertices, read.faces)
    assert np.array_equal(made.vertices, read.vertices) and np.array_equal(made.faces, read.faces)
    assert made.facts == read.facts


def test_from_arrays_of_nothing():
    model = prismet.Model.from_arrays(np.zeros((0, 3)), [])
    assert model.vertex_count == 0 and model.face_count == 0 and model.facts["facets"] == 0


@pytest.mark.parametrize("vertices, faces, message", [
    (np.zeros((4, 2)), TETRA_FACES, "vertices must be an N x 3 array, not one of shape (4, 2)"),
    (np.zeros(12), TETRA_FACES, "vertices must be an N x 3 array, not one of shape (12,)"),
    (TETRA_VERTICES, [[0, 1, 2, 3]], "faces must be an N x 3 array, not one of shape (1, 4)"),
    ([[0, 0, 0], [1, np.nan, 0], [0, 1, 0]], [[0, 1, 2]], "vertex 1 has a coordinate that is not a number"),
    ([[0, 0, 0], [1, 0, 0], [0, 0, -np.inf]], [[0, 1, 2]], "vertex 2 has an infinite coordinate"),
    ([[0, 0, 0], [1e300, 0, 0], [0, 1, 0]], [[0, 1, 2]], "vertex 1 has a coordinate too large for float32"),
    (TETRA_VERTICES, [[0, 1, 2], [0, 1, 4]],
     "triangle 1 names vertex 4, but there are only 4 vertices (counted from 0)"),
    (TETRA_VERTICES, [[0, 1, 2], [3, -1, 2]], "triangle 1 names vertex -1: indices count from 0"),
    (TETRA_VERTICES, [[0, 1, 2**33]], "triangle 0 names vertex 8589934592, more than a model holds"),
    (TETRA_VERTICES, [[0.0, 1.0, 2.0]], "faces must be integers, not float64"),
    (TETRA_VERTICES, np.ones((1, 3), bool), "faces must be integers, not bool"),
    (np.ones((3, 3), complex), [[0, 1, 2]], "vertices must be float32 or float64 numbers, not complex128"),
    ([["a", "b", "c"]], [[0, 0, 0]], "vertices must be float32 or float64 numbers, not <U1"),
    ([[0, 0], [1, 0, 0]], [[0, 0, 0]], "vertices is not an array of numbers"),
], ids=["vertexColumns", "flatVertices", "faceColumns", "notANumber", "infinite", "beyondFloat32",
        "indexPastTheEnd", "negativeIndex", "indexBeyond32Bits", "floatFaces", "boolFaces", "complexVertices",
        "textVertices", "raggedVertices"])
def test_from_arrays_says_what_is_wrong(vertices, faces, message):
    with pytest.raises(ValueError) as refused:
        prismet.Model.from_arrays(vertices, faces)
    assert str(refused.value).startswith(message)
