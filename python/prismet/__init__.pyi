# Types of the package prismet: the compiled Model and the package's calls.
import os
from typing import Any, Literal, Optional, Protocol, Tuple, Union

import numpy as np
import numpy.typing as npt

_Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
_Vec3 = Tuple[float, float, float]

MAX_ANTIALIAS: int
MAX_IMAGE_HEIGHT: int
MAX_IMAGE_WIDTH: int
MAX_SCENE_MODELS: int
THUMBNAIL_SAMPLES: int

class Model:
    """A triangle mesh, read from a file or made from arrays; immutable."""

    @property
    def format(self) -> Optional[Literal["binary", "ascii", "text", "wavefront", "3mf"]]: ...
    @property
    def unit(self) -> Optional[str]: ...
    @property
    def path(self) -> Optional[str]: ...
    @property
    def vertex_count(self) -> int: ...
    @property
    def face_count(self) -> int: ...
    @property
    def bounds(self) -> Tuple[_Vec3, _Vec3]: ...
    @property
    def facts(self) -> dict[str, Any]: ...
    @property
    def support(self) -> Optional["Model"]: ...
    @property
    def warnings(self) -> list[str]: ...
    @property
    def problem(self) -> Optional[str]: ...
    @property
    def vertices(self) -> npt.NDArray[np.float32]: ...
    @property
    def faces(self) -> npt.NDArray[np.uint32]: ...
    @staticmethod
    def from_arrays(vertices: npt.ArrayLike, faces: npt.ArrayLike) -> "Model": ...

class _Mesh(Protocol):
    @property
    def vertices(self) -> npt.ArrayLike: ...
    @property
    def faces(self) -> npt.ArrayLike: ...

_AnyModel = Union[Model, _Mesh]

class LoadError(Exception):
    message: str
    path: str
    part: Optional[str]
    cause: str
    line: Optional[int]
    def __init__(self, message: str, path: str, part: Optional[str] = ..., cause: str = ...,
                 line: Optional[int] = ...) -> None: ...

class PartialReadWarning(UserWarning): ...

def load(path: _Path) -> Model: ...
def from_arrays(vertices: npt.ArrayLike, faces: npt.ArrayLike) -> Model: ...
def render(
    model: _AnyModel,
    support: Union[None, Literal[False], _AnyModel] = ...,
    *,
    size: Union[Tuple[int, int], str] = ...,
    view: Optional[str] = ...,
    angles: Union[None, Tuple[int, int, int], str] = ...,
    light: Optional[str] = ...,
    surfaces: Optional[str] = ...,
    edges: Optional[str] = ...,
    axes: Optional[str] = ...,
    framing: str = ...,
    zoom: Optional[float] = ...,
    pan: Union[Tuple[float, float], str] = ...,
    antialias: int = ...,
    threads: Optional[int] = ...,
    up: Optional[str] = ...,
    problems: bool = ...,
    section: Optional[str] = ...,
    section_keep: Optional[str] = ...,
) -> npt.NDArray[np.uint8]: ...
def thumbnail(
    model: _AnyModel,
    size: int,
    *,
    support: Union[None, Literal[False], _AnyModel] = ...,
    samples: int = ...,
    up: Optional[str] = ...,
) -> npt.NDArray[np.uint8]: ...
def save_png(array: npt.ArrayLike, path: _Path) -> None: ...
