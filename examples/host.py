#!/usr/bin/env python3
"""host.py: a billing host in Python that loads the component with ctypes and
formats one batch file through its C interface (klv/c_api.h).

    host.py LIBRARY BATCH OUT_DIR [YYYY-MM-DDTHH:MM:SS]

LIBRARY is the path of KLV_ZAZAR_P5_Format.so (keep that file name: it is the
component's identity). The batch file holds one record per line: the record
key, a TAB, the record body; blank lines and lines beginning with # are
skipped. The 837 file is OUT_DIR/<batch name>.837 and the log is
OUT_DIR/KLV_ZAZAR_P5_Format.Log; the time, when given, fixes the clock.

Every queued message goes to standard error as GetAMessage returns it; the
exit status is the highest result (0, 1 or 3), 2 a usage or load error.
Records and messages are bytes as the host holds them: nothing is decoded.
"""
import ctypes
import os
import sys


def load(path):
    """Loads the component and declares the C signatures of its entry points."""
    lib = ctypes.CDLL(path)
    handle = ctypes.c_void_p
    text = ctypes.c_char_p
    signatures = {
        "klv_format_version": (text, []),
        "klv_format_id": (text, []),
        "klv_format_new": (handle, []),
        "klv_format_new_at": (handle, [text]),
        "klv_format_free": (None, [handle]),
        "klv_format_message": (ctypes.c_int, [handle, text, text]),
        "klv_format_record": (ctypes.c_int, [handle, text, text]),
        "klv_format_end_of_file": (ctypes.c_int, [handle]),
        "klv_format_processed": (ctypes.c_int, [handle]),
        "klv_format_get_message": (ctypes.c_size_t, [handle, ctypes.c_int32, text, ctypes.c_size_t]),
    }
    for name, (restype, argtypes) in signatures.items():
        fn = getattr(lib, name)
        fn.restype = restype
        fn.argtypes = argtypes
    return lib


class Formatter:
    """One formatter object: one batch."""

    def __init__(self, lib, now=None):
        self.lib = lib
        self.f = lib.klv_format_new_at(now.encode()) if now else lib.klv_format_new()
        if not self.f:
            raise ValueError("the time wants YYYY-MM-DDTHH:MM:SS")
        self.buf = ctypes.create_string_buffer(256)

    def close(self):
        self.lib.klv_format_free(self.f)
        self.f = None

    def drain(self):
        """Prints every queued message, one per line, until "END"."""
        out = sys.stderr.buffer
        i = 1
        while True:
            n = self.lib.klv_format_get_message(self.f, i, self.buf, len(self.buf))
            if n >= len(self.buf):
                self.buf = ctypes.create_string_buffer(n + 1)
                self.lib.klv_format_get_message(self.f, i, self.buf, len(self.buf))
            if self.buf.value == b"END":
                break
            out.write(self.buf.value + b"\n")
            i += 1
        out.flush()

    def send(self, key, value):
        rc = self.lib.klv_format_message(self.f, key, value)
        self.drain()
        return rc

    def record(self, key, body):
        rc = self.lib.klv_format_record(self.f, key, body)
        self.drain()
        return rc

    def end_of_file(self):
        rc = self.lib.klv_format_end_of_file(self.f)
        self.drain()
        return rc

    def processed(self):
        rc = self.lib.klv_format_processed(self.f)
        self.drain()
        return rc


def batch_records(batch):
    """The (key, body) of every record line of an open binary batch file."""
    for line in batch:
        line = line.rstrip(b"\r\n")
        if not line or line.startswith(b"#"):
            continue
        key, _, body = line.partition(b"\t")
        yield key, body


def file_name_for(batch_path):
    """"dir/name.txt" gives "name.837", like klv837p's default."""
    base = os.path.basename(batch_path)
    stem = base[: base.rfind(".")] if "." in base else base
    return (stem or "claims") + ".837"


def run(fmt, batch, out_dir, file_name):
    worst = 0
    fmt.send(b"1", os.fsencode(out_dir))
    worst = max(worst, fmt.send(b"2", os.fsencode(file_name)))
    fmt.send(b"5", b"2")
    for key, body in batch_records(batch):
        worst = max(worst, fmt.record(key, body))
        if worst >= 3:
            break
    if worst >= 3:
        fmt.send(b"3", b"Y")  # the host's own failure flag
    worst = max(worst, fmt.end_of_file())
    worst = max(worst, fmt.processed())
    fmt.send(b"HOW_MANY_CLAIMS", b"")
    return worst


def main(argv):
    if not 4 <= len(argv) <= 5:
        print("usage: host.py LIBRARY BATCH OUT_DIR [YYYY-MM-DDTHH:MM:SS]", file=sys.stderr)
        return 2
    try:
        lib = load(argv[1])
        fmt = Formatter(lib, argv[4] if len(argv) == 5 else None)
    except (OSError, AttributeError, ValueError) as e:
        print(f"host.py: {e}", file=sys.stderr)
        return 2
    print(f"component {lib.klv_format_id().decode()} {lib.klv_format_version().decode()}", flush=True)
    try:
        batch = open(argv[2], "rb")
    except OSError as e:
        print(f"host.py: cannot open batch file {argv[2]}: {e.strerror}", file=sys.stderr)
        fmt.close()
        return 2
    with batch:
        worst = run(fmt, batch, argv[3], file_name_for(argv[2]))
    fmt.close()
    print(f"result {worst}")
    return worst


if __name__ == "__main__":
    sys.exit(main(sys.argv))
