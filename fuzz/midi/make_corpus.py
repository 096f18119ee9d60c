#!/usr/bin/env python3
"""Writes the seed files of the MIDI fuzz target into corpus/ (small files of our own)."""
import os
import struct


def vlq(v):
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.insert(0, (v & 0x7F) | 0x80)
        v >>= 7
    return bytes(out)


def chunk(name, body):
    return name + struct.pack(">I", len(body)) + body


def track(events, end_delta=0):
    return chunk(b"MTrk", events + vlq(end_delta) + b"\xff\x2f\x00")


def smf(fmt, division, tracks):
    return chunk(b"MThd", struct.pack(">HHH", fmt, len(tracks), division)) + b"".join(tracks)


def ev(delta, *data):
    return vlq(delta) + bytes(data)


tempo = ev(0, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20)
notes = ev(0, 0xC0, 0x05) + ev(0, 0x90, 0x3C, 0x40) + ev(96, 0x3C, 0x00) + ev(0, 0x3E, 0x40) + ev(96, 0x3E, 0x00)
seeds = {
    "format0.mid": smf(0, 96, [track(tempo + notes)]),
    "format1.mid": smf(1, 480, [
        track(tempo + ev(96, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90), 10),
        track(ev(0, 0x90, 0x3C, 0x40) + ev(96, 0x80, 0x3C, 0x00)),
        track(ev(0, 0x91, 0x40, 0x40) + ev(96, 0x40, 0x00), 104)]),
    "sysex_meta.mid": smf(0, 96, [track(
        ev(0, 0x90, 0x3C, 0x40) + ev(0, 0xFF, 0x01, 0x05) + b"hello" +
        ev(5, 0x3E, 0x40) + ev(0, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7) +
        ev(7, 0x40, 0x40) + ev(0, 0xF7, 0x01, 0x43) + ev(200, 0xB0, 0x07, 0x64))]),
    "long_sysex.mid": smf(0, 96, [track(vlq(3) + b"\xf0" + vlq(300) + bytes(300) + ev(1, 0x90, 0x3C, 0x40))]),
    "no_end.mid": chunk(b"MThd", struct.pack(">HHH", 0, 1, 96)) + chunk(b"MTrk", ev(0, 0x90, 0x3C, 0x40)),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
os.makedirs(folder, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
