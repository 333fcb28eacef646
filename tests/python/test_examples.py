"""The Python example programs, run as a user runs them."""
import os
import subprocess
import sys

import numpy as np

import prismet
from conftest import EXAMPLES, SOURCE, png_pixels


def test_contact_sheet_puts_each_model_in_its_cell(tmp_path):
    out = tmp_path / "sheet.png"
    done = subprocess.run([sys.executable, SOURCE / "examples" / "python" / "contact_sheet.py", out, EXAMPLES,
                           "--cell", "40", "--columns", "3"], capture_output=True, text=True, check=False,
                          env=dict(os.environ))
    assert done.returncode == 0, done.stderr
    names = sorted(p.name for p in EXAMPLES.iterdir() if p.suffix.lower() in (".stl", ".obj", ".3mf"))
    assert done.stdout.splitlines()[0] == f"row 1, column 1: {EXAMPLES / names[0]}"
    sheet = png_pixels(out)
    rows = -(-len(names) // 3)
    assert sheet.shape == (rows * 40 + (rows + 1) * 4, 3 * 40 + 4 * 4, 3)
    second = prismet.render(prismet.load(EXAMPLES / names[1]), view="iso", size=(40, 40), surfaces="phong",
                            axes="off", antialias=2)
    assert np.array_equal(sheet[4:44, 48:88], second)
