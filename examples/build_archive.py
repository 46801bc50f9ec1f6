"""Packs the bundled app: the files of an app folder at the archive's root, plus the korvel_harness
package from the Python folder, into a reproducible ZIP archive (sorted entries, fixed timestamps), and
writes its SHA-256 beside it as <archive>.hash. Files are rewritten only when their content changes.

    build_archive.py --out build/app/app.zip examples/counter python
"""

import argparse
import hashlib
import io
import os
import zipfile

EPOCH = (1980, 1, 1, 0, 0, 0)


def collect(app_dir, python_dir):
    files = {}
    for base, prefix in ((app_dir, ""), (os.path.join(python_dir, "korvel_harness"), "korvel_harness/")):
        for folder, dirs, names in os.walk(base):
            dirs[:] = sorted(d for d in dirs if d != "__pycache__")
            for name in names:
                if name.endswith(".pyc"):
                    continue
                path = os.path.join(folder, name)
                files[prefix + os.path.relpath(path, base).replace(os.sep, "/")] = path
    return files


def pack(files):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for name in sorted(files):
            info = zipfile.ZipInfo(name, EPOCH)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o100644 << 16
            info.create_system = 3  # Unix
            with open(files[name], "rb") as f:
                archive.writestr(info, f.read())
    return buffer.getvalue()


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("app_dir")
    parser.add_argument("python_dir")
    args = parser.parse_args()
    data = pack(collect(args.app_dir, args.python_dir))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    write_if_changed(args.out, data)
    write_if_changed(args.out + ".hash", hashlib.sha256(data).hexdigest().encode() + b"\n")
    # Keep the outputs newer than their inputs so the build does not run this again.
    os.utime(args.out)
    os.utime(args.out + ".hash")


if __name__ == "__main__":
    main()
