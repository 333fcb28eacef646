#!/usr/bin/python3
"""Doc path check: every repository path that README.md and docs/*.md name exists.

Usage: scripts/check_doc_paths.py [ROOT]   (ROOT: the repository, by default this script's parent)

Checked are markdown link and image targets (relative to the page) and, in inline code and code
blocks, words that look like repository paths (relative to ROOT): their first folder is one of
ROOT's own, and they end in "/" or in a file name with an extension. Not checked: addresses,
absolute paths, paths under build*/ or ~, words with shell or template characters, and names made
of placeholders such as NAME or VERSION. Prints FILE:LINE for each missing path; exit status 1
when one is missing.
"""

import glob
import os
import re
import sys

# Capital words the pages use for values the reader fills in.
PLACEHOLDERS = {
    "DIR", "FILE", "HARNESS", "INPUT", "MODEL", "N", "NAME", "OUT", "OUTPUT", "PREFIX",
    "SECONDS", "SIZE", "SUPPORT", "VERSION",
}
PATH_WORD = re.compile(r"^[A-Za-z0-9_.+*-]+(/[A-Za-z0-9_.+*-]*)+$")
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
INLINE_CODE = re.compile(r"(`+)(.+?)\1")
URL = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def pages(root):
    found = [os.path.join(root, "README.md")]
    found += sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    return [page for page in found if os.path.isfile(page)]


def top_folders(root):
    return {
        entry for entry in os.listdir(root)
        if os.path.isdir(os.path.join(root, entry)) and not entry.startswith("build")
        and not entry.startswith(".")
    }


def is_placeholder(part):
    return any(piece in PLACEHOLDERS for piece in re.split(r"[._-]+", part))


def repository_path(word, folders):
    """The word as a repository path, or None when it does not look like one."""
    word = word.rstrip(".,;:)")
    if not PATH_WORD.match(word):
        return None
    parts = word.rstrip("/").split("/")
    if parts[0] not in folders:
        return None
    if any(is_placeholder(part) for part in parts):
        return None
    last = parts[-1]
    if not word.endswith("/") and "." not in last.lstrip("."):
        return None  # a program in the build tree or a MIME type such as model/stl
    return word


def exists(path):
    if any(c in path for c in "*?["):
        return bool(glob.glob(path))
    return os.path.exists(path)


def check_page(page, root, folders):
    """Yields (line number, path as written) for every named path that is missing."""
    in_block = False
    with open(page, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            if line.lstrip().startswith("```"):
                in_block = not in_block
                continue
            words = []
            if in_block:
                words = line.split()
            else:
                for target in LINK.findall(line):
                    if URL.match(target) or target.startswith("#"):
                        continue
                    target = target.split("#")[0]
                    if not exists(os.path.normpath(os.path.join(os.path.dirname(page), target))):
                        yield number, target
                for _, code in INLINE_CODE.findall(line):
                    words += code.split()
            for word in words:
                path = repository_path(word, folders)
                if path and not exists(os.path.join(root, path)):
                    yield number, path


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    folders = top_folders(root)
    missing = 0
    for page in pages(root):
        for number, path in check_page(page, root, folders):
            print(f"{os.path.relpath(page, root)}:{number}: no such file in the repository: {path}")
            missing += 1
    if missing:
        print(f"{missing} path(s) named in the docs do not exist", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
