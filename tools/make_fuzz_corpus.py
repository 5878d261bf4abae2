#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/ from the formats:
valid patch and multi dumps, a patch bank file, a patch name, system information, an
acknowledgement, a serial number and a small valid firmware update file. Inputs that once
found a fault live beside these seeds under their own names and are left alone."""

import pathlib

CORPUS = pathlib.Path(__file__).resolve().parent.parent / "fuzz" / "corpus"
DEVICE = 0x11  # device ID 17


def frame(type_, location1, location2, data=b"", checksum=False, device=DEVICE):
    body = bytes(data) + (bytes([sum(data) & 0x7F]) if checksum else b"")
    return bytes([0xF0, 0x3E, 0x22, device, type_, 0x00, location1, location2]) + body + b"\xF7"


def record(size, seed):
    return bytes((seed * 37 + i * 11 + 5) % 128 for i in range(size))


def patch_record(seed):
    name = b"Seed Patch %-11d" % seed
    return record(202, seed) + name[:22]


def write(target, name, content):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(content)


def main():
    single = frame(0x00, 0x7F, 0x7F, patch_record(1), checksum=True)
    bank = b"".join(frame(0x00, 0x7E, n, patch_record(n), checksum=True) for n in range(128))
    bad_checksum = bytearray(single)
    bad_checksum[232] ^= 0x01

    # The patch file target: the row, then the file.
    write("FuzzPatchFile", "single-at-row-9", bytes([9]) + single)
    write("FuzzPatchFile", "bank", bytes([0]) + bank)
    write("FuzzPatchFile", "single-bad-checksum", bytes([127]) + bytes(bad_checksum))
    write("FuzzPatchFile", "three-dumps-and-filler", bytes([3]) + bank[:3 * 234] + b" " * 40)

    multi_bank = b"".join(frame(0x01, 0x00, n, record(128, n), checksum=True) for n in range(128))
    write("FuzzMultiBankFile", "bank", multi_bank)
    write("FuzzMultiBankFile", "two-dumps", multi_bank[:2 * 138])

    start = frame(0x15, 0x00, 0x00, bytes([0x01, 0x02, 0x03, 0x04, 0x01, 0x10, 0x00, 0x00]), device=0x00)
    data = frame(0x17, 0x00, 0x01, record(64, 3), device=0x00)
    end = frame(0x16, 0x00, 0x00, b"", device=0x11)
    write("FuzzFirmwareUpdateFile", "small-update", start + data + end)
    write("FuzzFirmwareUpdateFile", "start-and-end", start + end)

    # The incoming MIDI target: the state byte (receive switch on, part 0, device 17, from the
    # synthesizer input), then one message from the synthesizer.
    state = bytes([0x01])
    system_info = bytes(11) + bytes([0x00, 0x02, 0x02, 0x00, 0x02, 0x05, 0x02, 0x00, 0x00, 0x21, 0x2B])
    messages = {
        "patch-dump-to-slot": frame(0x40, 0x00, 5, patch_record(5), checksum=True),
        "patch-dump-to-edit-buffer": frame(0x40, 0x7F, 0x00, patch_record(6), checksum=True),
        "multi-dump": frame(0x41, 0x00, 7, record(128, 7), checksum=True),
        "patch-name": frame(0x42, 0x00, 0x00, b"Seed Patch Name       ", checksum=True),
        "system-info": frame(0x54, 0x00, 0x00, system_info),
        "acknowledgement": frame(0x55, 0x00, 0x00, bytes([0x00])),
        "serial-number": frame(0x58, 0x00, 0x00, bytes([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0])),
        "parameter-change": frame(0x10, 0x00, 0x2A, bytes([0x40])),
    }

    for name, message in messages.items():
        write("FuzzIncomingMidi", name, state + message)


if __name__ == "__main__":
    main()
