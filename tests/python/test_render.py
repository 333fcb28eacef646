"""Pictures from Python: prismet-render's pixels for the same options, its
thumbnails, the problems of options, PNG files, and two threads drawing."""
import threading

import numpy as np
import pytest

import prismet
from conftest import EXAMPLES, MODELS, png_pixels, prismet_render

TORUS = EXAMPLES / "torus.stl"


class Mesh:
    """What trimesh hands over: any object with vertices and faces."""

    def __init__(self, vertices, faces):
        self.vertices, self.faces = vertices, faces


# (keywords for render, the same options for prismet-render)
OPTION_SETS = {
    "defaults": ({}, []),
    "isoAntialiased": ({"view": "iso", "size": (200, 150), "antialias": 2},
                       ["--view", "iso", "--size", "200x150", "--antialias", "2"]),
    "painting": ({"angles": (30, 60, 10), "light": "lower-left", "surfaces": "phong", "edges": "lambert",
                  "axes": "off", "size": "160x120"},
                 ["--angles", "30,60,10", "--light", "lower-left", "--surfaces", "phong", "--edges", "lambert",
                  "--axes", "off", "--size", "160x120"]),
    "framing": ({"framing": "origin", "zoom": 1.5, "pan": (3.5, -2), "view": "front", "size": (120, 90),
                 "threads": 3},
                ["--framing", "origin", "--zoom", "1.5", "--pan", "3.5,-2", "--view", "front", "--size",
                 "120x90", "--threads", "3"]),
    "yUp": ({"up": "y", "view": "left", "size": (120, 90)},
            ["--up", "y", "--view", "left", "--size", "120x90"]),
    "section": ({"section": "z=15", "section_keep": "above", "view": "iso", "size": (160, 120)},
                ["--section", "z=15", "--section-keep", "above", "--view", "iso", "--size", "160x120"]),
}


@pytest.mark.parametrize("name", OPTION_SETS)
def test_pixels_are_those_of_prismet_render(name, tmp_path):
    keywords, words = OPTION_SETS[name]
    picture = prismet.render(prismet.load(TORUS), **keywords)
    prismet_render(TORUS, *words, "-o", tmp_path / "tool.png")
    expected = png_pixels(tmp_path / "tool.png")
    assert picture.dtype == np.uint8 and picture.shape == expected.shape
    assert np.array_equal(picture, expected)


def test_problems_are_marked_as_prismet_render_marks_them(tmp_path):
    wallhole = MODELS / "trimesh__wallhole.obj"
    marked = prismet.render(prismet.load(wallhole), view="iso", size=(200, 150), problems=True)
    prismet_render(wallhole, "--view", "iso", "--size", "200x150", "--problems", "-o", tmp_path / "tool.png")
    assert np.array_equal(marked, png_pixels(tmp_path / "tool.png"))
    plain = prismet.render(prismet.load(wallhole), view="iso", size=(200, 150))
    open_edge = np.all(marked == (0xFF, 0x20, 0x20), axis=2)
    assert open_edge.sum() > 50 and not np.all(plain == (0xFF, 0x20, 0x20), axis=2).any()
    with pytest.raises(TypeError, match="problems must be True or False"):
        prismet.render(prismet.load(wallhole), problems="yes")


def test_support_is_drawn_as_prismet_render_draws_it(tmp_path, support_3mf):
    prismet_render(support_3mf, "--view", "iso", "--size", "160x120", "-o", tmp_path / "both.png")
    model = prismet.load(support_3mf)
    both = prismet.render(model, view="iso", size=(160, 120))
    assert np.array_equal(both, png_pixels(tmp_path / "both.png"))
    alone = prismet.render(model, False, view="iso", size=(160, 120))
    assert not np.array_equal(alone, both)
    # A second file is the support, as prismet-render's second FILE.
    prismet_render(TORUS, EXAMPLES / "torus_support.stl", "--size", "160x120", "-o", tmp_path / "two.png")
    two = prismet.render(prismet.load(TORUS), prismet.load(EXAMPLES / "torus_support.stl"), size=(160, 120))
    assert np.array_equal(two, png_pixels(tmp_path / "two.png"))


def test_a_mesh_object_draws_as_its_model():
    model = prismet.load(MODELS / "trimesh__box.obj")
    mesh = Mesh(model.vertices.astype(np.float64), model.faces.astype(np.int64))
    assert np.array_equal(prismet.render(mesh, size=(96, 72)), prismet.render(model, size=(96, 72)))
    assert np.array_equal(prismet.thumbnail(mesh, 48), prismet.thumbnail(model, 48))


def test_thumbnail_is_that_of_prismet_render(tmp_path):
    prismet_render("--thumbnail", 96, TORUS, tmp_path / "thumb.png")
    picture = prismet.thumbnail(prismet.load(TORUS), 96)
    assert picture.shape == (96, 96, 4)
    assert np.array_equal(picture, png_pixels(tmp_path / "thumb.png"))
    with pytest.raises(ValueError, match="nothing to draw"):
        prismet.thumbnail(prismet.load(MODELS / "trimesh__stl_empty_bin.stl"), 32)


def test_thumbnail_turns_with_the_up_axis(tmp_path):
    prismet_render("--thumbnail", 64, TORUS, tmp_path / "thumb.png", "--up", "y")
    picture = prismet.thumbnail(prismet.load(TORUS), 64, up="y")
    assert np.array_equal(picture, png_pixels(tmp_path / "thumb.png"))
    assert not np.array_equal(picture, prismet.thumbnail(prismet.load(TORUS), 64))
    with pytest.raises(ValueError, match="up takes z or y, not 'x'"):
        prismet.thumbnail(prismet.load(TORUS), 64, up="x")


@pytest.mark.parametrize("keywords, message", [
    ({"view": "sideways"}, "unknown view 'sideways'; the views are top, bottom, front, back, left, right, iso"),
    ({"angles": (400, 0, 0)}, "the angles must be whole degrees from 0 to 360, not 400,0,0"),
    ({"angles": "1,2"}, "angles needs TURN,TILT,ROLL in whole degrees, not '1,2'"),
    ({"light": "nowhere"}, "unknown light position 'nowhere'"),
    ({"surfaces": "shiny"}, "surfaces takes off, lambert, enhanced, gouraud or phong, not 'shiny'"),
    ({"edges": "dotted"}, "edges takes off, constant or lambert, not 'dotted'"),
    ({"axes": "maybe"}, "axes takes on or off, not 'maybe'"),
    ({"framing": "corner"}, "framing takes centre or origin, not 'corner'"),
    ({"up": "x"}, "up takes z or y, not 'x'"),
    ({"size": (0, 10)}, "the size 0x10 is empty"),
    ({"size": (20000, 10)}, "the size 20000x10 is larger than the largest, 16384x16384"),
    ({"size": (2**40, 10)}, "the size 2147483647x10 is larger than the largest"),
    ({"size": "big"}, "size needs WxH, two whole numbers, not 'big'"),
    ({"antialias": 5}, "antialias takes 1 to 4, not 5"),
    ({"pan": (float("nan"), 0)}, "pan needs X,Y in model units"),
    ({"section": "z"}, "section needs AXIS=AT with AXIS x, y, z or view and AT a number, not 'z'"),
    ({"section": "z=1", "section_keep": "middle"}, "section_keep takes below or above, not 'middle'"),
], ids=lambda v: next(iter(v)) if isinstance(v, dict) else "")
def test_options_that_cannot_be_drawn_say_why(keywords, message):
    with pytest.raises(ValueError) as refused:
        prismet.render(prismet.load(EXAMPLES / "cube.stl"), **keywords)
    assert str(refused.value).startswith(message)


def test_what_is_no_model_is_refused():
    with pytest.raises(TypeError, match="must be a prismet.Model or have vertices and faces"):
        prismet.render("cube.stl")
    with pytest.raises(TypeError, match="view must be a word"):
        prismet.render(prismet.load(EXAMPLES / "cube.stl"), view=3)


@pytest.mark.parametrize("channels", [3, 4])
def test_save_png_writes_the_pixels(tmp_path, channels):
    rng = np.random.default_rng(7)
    pixels = rng.integers(0, 256, (13, 17, channels), dtype=np.uint8)
    prismet.save_png(pixels[:, ::-1], tmp_path / "noise.png")  # not contiguous either
    assert np.array_equal(png_pixels(tmp_path / "noise.png"), pixels[:, ::-1])


@pytest.mark.parametrize("array", [np.zeros((4, 4, 3), np.float32), np.zeros((4, 4), np.uint8),
                                   np.zeros((4, 4, 2), np.uint8), np.zeros((0, 4, 3), np.uint8)],
                         ids=["float", "grey", "twoChannels", "empty"])
def test_save_png_refuses_other_arrays(tmp_path, array):
    with pytest.raises(ValueError, match="save_png"):
        prismet.save_png(array, tmp_path / "no.png")
    assert not (tmp_path / "no.png").exists()


def test_save_png_says_why_it_cannot_write(tmp_path):
    with pytest.raises(OSError, match="cannot write '.*/missing/out.png'"):
        prismet.save_png(np.zeros((2, 2, 3), np.uint8), tmp_path / "missing" / "out.png")


def test_two_threads_draw_at_once_as_each_alone():
    models = [prismet.load(TORUS), prismet.load(MODELS / "trimesh__teapot.stl")]
    options = {"view": "iso", "size": (240, 180), "surfaces": "phong", "antialias": 2}
    alone = [prismet.render(m, **options) for m in models]
    together = [None, None]
    start = threading.Barrier(2)

    def draw(i):
        start.wait()
        for _ in range(3):
            together[i] = prismet.render(models[i], **options)

    threads = [threading.Thread(target=draw, args=(i,)) for i in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(np.array_equal(a, b) for a, b in zip(alone, together))
