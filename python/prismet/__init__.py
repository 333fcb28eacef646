"""Prismet's library for Python: read solid models, measure them and draw them.

Reads binary and ASCII STL, Wavefront and 0-based vertex/facet .obj files and
3MF packages, gives the facts ``prismet-render --info`` prints, and draws
models with Prismet's own renderer into numpy arrays: the same pixels as
``prismet-render`` writes, on every machine.

    >>> import prismet
    >>> model = prismet.load("examples/torus.stl")
    >>> picture = prismet.render(model, view="iso", size=(320, 240))
    >>> prismet.save_png(picture, "torus.png")

Reading and drawing let go of the interpreter lock: several threads read and
draw at once. Every call that takes a model also takes any object with
``vertices`` and ``faces`` arrays (a trimesh mesh, for one).
"""

import os
import re
import stat
import warnings as _warnings

import numpy as np

from ._prismet import (
    MAX_ANTIALIAS,
    MAX_IMAGE_HEIGHT,
    MAX_IMAGE_WIDTH,
    MAX_SCENE_MODELS,
    THUMBNAIL_SAMPLES,
    Model,
    _from_arrays,
    _load,
    _render,
    _save_png,
    _thumbnail,
)

__all__ = [
    "LoadError",
    "Model",
    "PartialReadWarning",
    "from_arrays",
    "load",
    "render",
    "save_png",
    "thumbnail",
    "MAX_ANTIALIAS",
    "MAX_IMAGE_HEIGHT",
    "MAX_IMAGE_WIDTH",
    "MAX_SCENE_MODELS",
    "THUMBNAIL_SAMPLES",
]

Model.__module__ = __name__


class LoadError(Exception):
    """A model file could not be read.

    ``message`` is the whole message as Prismet's programs show it ("Cannot
    read PATH: CAUSE"); ``path`` the file given; ``part`` the file inside a
    3MF package the problem is in, when it is one; ``cause`` the reader's
    words alone (may be empty); ``line`` the line of the file or part the
    cause names, when it names one.
    """

    def __init__(self, message, path, part=None, cause="", line=None):
        super().__init__(message)
        self.message = message
        self.path = path
        self.part = part
        self.cause = cause
        self.line = line

    def __reduce__(self):
        # Whole across processes (multiprocessing, pickle), not the message alone.
        return type(self), (self.message, self.path, self.part, self.cause, self.line)


class PartialReadWarning(UserWarning):
    """Only part of a model file could be read; ``Model.problem`` says why."""


# A reader's cause opens with where it is: "part /3D/3dmodel.model, line 6: ..."
# for a part of a 3MF package, "line 4: ..." for a text file.
_WHERE = re.compile(r"(?:part (?P<part>[^,:]+)(?:, |: |$))?(?:line (?P<line>\d+)\b)?")


def _problem_error(path, problem):
    message, where, cause = problem
    found = _WHERE.match(cause)
    part = where if where != path else found.group("part")
    line = found.group("line")
    return LoadError(message, path, part=part, cause=cause, line=int(line) if line else None)


def load(path):
    """Reads the model file at ``path`` (str, bytes or os.PathLike).

    Returns a Model; for a 3MF package whose build places support objects,
    ``Model.support`` holds them. Raises LoadError when the file cannot be
    read. When only part of it could be read, the part is returned with
    ``Model.problem`` set and a PartialReadWarning.
    """
    text = os.fsdecode(path)
    try:
        mode = os.stat(path).st_mode
    except OSError:
        mode = None  # the reader says why in its own words
    if mode is not None and not (stat.S_ISREG(mode) or stat.S_ISDIR(mode)):
        # A device or a pipe could block the read, or never end.
        raise LoadError(f"Cannot read {text}: it is not a regular file", text,
                        cause="it is not a regular file")
    model, problem = _load(os.fsencode(path))
    if model is None:
        raise _problem_error(text, problem)
    if problem is not None:
        _warnings.warn(PartialReadWarning(problem[0]), stacklevel=2)
    return model


def _array(values, what):
    try:
        return np.asarray(values)
    except (TypeError, ValueError) as error:
        raise ValueError(f"{what} is not an array of numbers: {error}") from None


def _rows_of_three(array, what):
    if array.size == 0 and array.ndim <= 2 and (array.ndim < 2 or array.shape[1] in (0, 3)):
        return array.reshape(0, 3)
    if array.ndim != 2 or array.shape[1] != 3:
        raise ValueError(f"{what} must be an N x 3 array, not one of shape {array.shape}")
    return array


def from_arrays(vertices, faces):
    """A Model from an N x 3 array of vertices and an M x 3 array of faces.

    ``vertices``: float32 or float64 (other real numbers are taken as
    float64) x, y, z in model units. ``faces``: any integer type, three
    0-based vertex indices per triangle, counter-clockwise seen from outside.
    The arrays are checked (shapes, finite coordinates that fit float32,
    indices of existing vertices) and copied; ValueError says what is wrong
    and where.
    """
    v = _rows_of_three(_array(vertices, "vertices"), "vertices")
    f = _rows_of_three(_array(faces, "faces"), "faces")
    if v.dtype.kind not in "fiu" or v.dtype.kind == "f" and v.dtype.itemsize > 8:
        raise ValueError(f"vertices must be float32 or float64 numbers, not {v.dtype}")
    if f.size == 0 and f.dtype.kind == "f":
        f = f.astype(np.uint32)  # np.asarray([]) is float64
    if f.dtype.kind not in "iu":
        raise ValueError(f"faces must be integers, not {f.dtype}")
    if v.dtype != np.float32:
        v64 = v.astype(np.float64)
        finite = np.isfinite(v64)
        too_large = finite & (np.abs(v64) > np.finfo(np.float32).max)
        if too_large.any():
            row = int(np.argwhere(too_large)[0][0])
            raise ValueError(f"vertex {row} has a coordinate too large for float32")
    v = np.ascontiguousarray(v, dtype=np.float32)
    if f.size and f.dtype.kind == "i" and f.min() < 0:
        row = int(np.argwhere(f < 0)[0][0])
        raise ValueError(f"triangle {row} names vertex {int(f[row][f[row] < 0][0])}: indices count from 0")
    if f.size and f.max() > np.iinfo(np.uint32).max:
        row = int(np.argwhere(f > np.iinfo(np.uint32).max)[0][0])
        raise ValueError(f"triangle {row} names vertex {int(f[row].max())}, more than a model holds")
    f = np.ascontiguousarray(f, dtype=np.uint32)
    model, message = _from_arrays(v, f)
    if model is None:
        raise ValueError(message)
    return model


Model.from_arrays = staticmethod(from_arrays)


def _model(model, what="model"):
    if isinstance(model, Model):
        return model
    if hasattr(model, "vertices") and hasattr(model, "faces"):
        return from_arrays(model.vertices, model.faces)
    raise TypeError(f"{what} must be a prismet.Model or have vertices and faces, not {type(model).__name__}")


def _scene(model, support):
    first = _model(model)
    if support is None:
        support = first.support
    elif support is False:
        support = None
    return [first] if support is None else [first, _model(support, "support")]


def _numbers(value, count, kind, what, words):
    """A tuple of `count` numbers from a tuple or prismet-render's "A,B" words."""
    parts = value
    if isinstance(value, str):
        parts = value.replace("x", ",").split(",") if what == "size" else value.split(",")
    try:
        numbers = tuple(kind(p) for p in parts)
    except (TypeError, ValueError):
        numbers = ()
    if len(numbers) != count:
        raise ValueError(f"{what} needs {words}, not {value!r}")
    return numbers


def _int32(value):
    """A whole number for the library, saturated, so that it refuses one too large in its own words."""
    return max(-2**31, min(2**31 - 1, int(value)))


def _flag(value, what):
    if not isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{what} must be True or False, not {type(value).__name__}")
    return bool(value)


def _word(value, what):
    if value is None:
        return ""
    if not isinstance(value, str):
        raise TypeError(f"{what} must be a word (str), not {type(value).__name__}")
    return value


def render(model, support=None, *, size=(640, 480), view=None, angles=None, light=None, surfaces=None,
           edges=None, axes=None, framing="centre", zoom=1.0, pan=(0, 0), antialias=1, threads=None,
           up=None, problems=False, section=None, section_keep=None):
    """Draws ``model`` (and its support) as prismet-render does: an H x W x 3 uint8 array.

    The pixels are those of ``prismet-render MODEL -o OUT.png`` with the same
    options. ``support``: None draws the model's own support objects (a 3MF's),
    False none, a model that one in the support colours. Keywords take
    prismet-render's words; None keeps its default:

    - size: (width, height) or "WxH"
    - view: top, bottom, front, back, left, right, iso, iso1 or iso2
    - up: z (the default) or y, the model axis that points up in the views
    - angles: (turn, tilt, roll) or "TURN,TILT,ROLL", whole degrees 0..360
    - light: upper-right (the default), upper, upper-left, right, center,
      left, lower-right, lower or lower-left
    - surfaces: off, lambert, enhanced, gouraud or phong
    - edges: off, constant or lambert
    - axes: on or off
    - framing: centre (the whole scene, centred) or origin
    - zoom: a number above 0 (1 shows the whole scene)
    - pan: (x, y) or "X,Y", in model units
    - antialias: 1..4 samples per pixel each way, averaged
    - threads: drawing threads, 1..8 (default two)
    - problems: True marks open edges red, non-manifold edges yellow,
      misoriented edges cyan, facets without area green, and fills facets
      seen from behind in violet (prismet-render --problems)
    - section: "AXIS=AT" (x, y or z, or view for a plane facing the
      viewer), the scene cut open there (prismet-render --section)
    - section_keep: below (the default) or above, the part of the section drawn

    Raises ValueError naming an option that cannot be drawn.
    """
    width, height = map(_int32, _numbers(size, 2, int, "size", "WxH, two whole numbers"))
    turn_tilt_roll = None if angles is None else tuple(
        map(_int32, _numbers(angles, 3, int, "angles", "TURN,TILT,ROLL in whole degrees")))
    pan_xy = _numbers(pan, 2, float, "pan", "X,Y in model units")
    if not all(np.isfinite(pan_xy)):
        raise ValueError(f"pan needs X,Y in model units, not {pan!r}")
    if zoom is not None:
        zoom = float(zoom)
    return _render(_scene(model, support), width, height, _word(view, "view"), turn_tilt_roll,
                   _word(light, "light"), _word(surfaces, "surfaces"), _word(edges, "edges"),
                   _word(axes, "axes"), _word(framing, "framing"), zoom, pan_xy, _int32(antialias),
                   0 if threads is None else _int32(threads), _word(up, "up"), _flag(problems, "problems"),
                   _word(section, "section"), _word(section_keep, "section_keep"))


def thumbnail(model, size, *, support=None, samples=THUMBNAIL_SAMPLES, up=None):
    """The size x size x 4 RGBA thumbnail prismet-render --thumbnail makes.

    The iso view, smooth surfaces, the alpha the share of each pixel the
    model covers. ``support`` as for render, ``up`` (z or y) the model axis
    that points up. Raises ValueError for a size or up axis that cannot be
    drawn, or a model with nothing to draw.
    """
    picture = _thumbnail(_scene(model, support), _int32(size), _int32(samples), _word(up, "up"))
    if picture is None:
        raise ValueError("the model has nothing to draw")
    return picture


def save_png(array, path):
    """Writes an H x W x 3 (RGB) or H x W x 4 (RGBA) uint8 array as a PNG file.

    Raises ValueError for another array and OSError when the file cannot be
    written (a file that failed is removed).
    """
    pixels = np.asarray(array)
    if pixels.dtype != np.uint8 or pixels.ndim != 3 or pixels.shape[2] not in (3, 4):
        raise ValueError(f"save_png takes an H x W x 3 or 4 uint8 array, not {pixels.dtype} of shape "
                         f"{pixels.shape}")
    if pixels.shape[0] == 0 or pixels.shape[1] == 0:
        raise ValueError(f"save_png cannot write an empty picture of shape {pixels.shape}")
    error = _save_png(np.ascontiguousarray(pixels), os.fsencode(path))
    if error is not None:
        raise OSError(f"cannot write '{os.fsdecode(path)}': {error}")
