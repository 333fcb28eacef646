"""Shared pieces of the Python package's tests: sample models, prismet-render and PNG pixels."""
import importlib.util
import json
import os
import pathlib
import subprocess
import zipfile

import numpy as np
import pytest

SOURCE = pathlib.Path(__file__).resolve().parents[2]
MODELS = SOURCE / "tests" / "data" / "models"
EXAMPLES = SOURCE / "examples"

_spec = importlib.util.spec_from_file_location("png_pixels", SOURCE / "tests" / "install" / "png_pixels.py")
_png = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_png)


def png_pixels(path):
    """A PNG file's pixels as an H x W x channels uint8 array, decoded without the library."""
    width, height, channels, data = _png.decode(str(path))
    return np.frombuffer(data, dtype=np.uint8).reshape(height, width, channels)


def prismet_render(*args):
    """Runs prismet-render; returns its standard output."""
    exe = os.environ.get("PRISMET_RENDER")
    if not exe:
        pytest.skip("PRISMET_RENDER names no prismet-render")
    done = subprocess.run([exe, *map(str, args)], capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stderr
    return done.stdout


def info_json(path):
    """The one entry prismet-render --info --json gives the file."""
    return json.loads(prismet_render("--info", "--json", path))[0]


CORE_NS = "http://schemas.microsoft.com/3dmanufacturing/core/2015/02"
RELS = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Target="/3D/3dmodel.model" Id="rel0" '
        'Type="http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel"/></Relationships>\n')
TETRA = ('<mesh><vertices><vertex x="0" y="0" z="0"/><vertex x="10" y="0" z="0"/>'
         '<vertex x="0" y="10" z="0"/><vertex x="0" y="0" z="10"/></vertices><triangles>'
         '<triangle v1="0" v2="2" v3="1"/><triangle v1="0" v2="1" v3="3"/>'
         '<triangle v1="0" v2="3" v3="2"/><triangle v1="1" v2="2" v3="3"/></triangles></mesh>')


def write_3mf(path, model_part):
    """A 3MF package whose start part is `model_part`."""
    with zipfile.ZipFile(path, "w") as package:
        package.writestr("[Content_Types].xml",
                         '<?xml version="1.0" encoding="UTF-8"?>\n<Types xmlns="http://schemas.openxmlformats.org/'
                         'package/2006/content-types"><Default Extension="rels" ContentType="application/'
                         'vnd.openxmlformats-package.relationships+xml"/><Default Extension="model" '
                         'ContentType="application/vnd.ms-package.3dmanufacturing-3dmodel+xml"/></Types>\n')
        package.writestr("_rels/.rels", RELS)
        package.writestr("3D/3dmodel.model", model_part)
    return path


@pytest.fixture
def support_3mf(tmp_path):
    """A tetrahedron in inches with a support object placed 5 below it."""
    return write_3mf(tmp_path / "both.3mf",
                     f'<?xml version="1.0" encoding="UTF-8"?>\n<model xmlns="{CORE_NS}" unit="inch">\n'
                     f'<resources>\n<object id="1" type="model">{TETRA}</object>\n'
                     f'<object id="2" type="support"><mesh><vertices><vertex x="0" y="0" z="0"/>'
                     f'<vertex x="4" y="0" z="0"/><vertex x="0" y="4" z="0"/></vertices><triangles>'
                     f'<triangle v1="0" v2="1" v3="2"/></triangles></mesh></object>\n</resources>\n'
                     f'<build>\n<item objectid="1"/>\n<item objectid="2" transform="1 0 0 0 1 0 0 0 1 0 0 -5"/>\n'
                     f'</build>\n</model>\n')
