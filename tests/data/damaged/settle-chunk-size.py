#!/usr/bin/env python3
"""Writes the damaged inputs named chunk-*, settle-* and size-* beside this script.

They are made from the committed documents in ../projects (empty.json, k8800-64.bin):

- chunk-*: a received project that names its legacy chunk "notes.txt", and that chunk's file.
- settle-*: documents whose first save used to read back as something else (unknown enumeration names,
  a system without its configuration, a chunk name without a chunk).
- size-*: texts just over and just at the longest text of a design (65536 characters), in JSON and in
  the binary stream.

Run it with python3 from anywhere; it writes the same bytes every time.
"""

import copy
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECTS = os.path.join(HERE, "..", "projects")
MAX_TEXT_LENGTH = 64 * 1024


def load(name):
    with open(os.path.join(PROJECTS, name), encoding="utf-8") as f:
        return json.load(f)


def write_text(name, text):
    with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_json(name, document):
    write_text(name, json.dumps(document, indent=4, ensure_ascii=False) + "\n")


def write_bytes(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def crc16_x25(data):
    # The checksum a chunk file carries (qChecksum, ISO 3309).
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc ^ 0xFFFF


def qstring(text):
    data = text.encode("utf-16-be")
    return struct.pack(">I", len(data)) + data


def chunk_file(text):
    # Magic "ZT7C", format 1, the text, the checksum of its UTF-8 bytes.
    return (struct.pack(">IH", 0x5A543743, 1) + qstring(text) +
            struct.pack(">H", crc16_x25(text.encode("utf-8"))))


def with_remaining(document, entries):
    document = copy.deepcopy(document)
    config = document["nodes"][0]["systemConfig"]
    config["remainingConfig"] = sorted(config["remainingConfig"] + entries)
    return document


def with_node(document, properties):
    """The document with one bare node S1.N1 whose node properties are changed by properties."""
    document = copy.deepcopy(document)
    system = document["nodes"][0]
    system["subcomponents"] = ["S1.N1"]
    system["kvChildCounter"] = 1
    node_properties = copy.deepcopy(system["systemConfig"]["defaultNodeProperties"])
    node_properties.update(properties)
    document["nodes"].append({
        "cabinetsPosition": [],
        "compName": "Node",
        "compPosition": {},
        "confVariantId": "1",
        "eastNodeQNX": [],
        "kvChildCounter": 0,
        "kvId": "S1.N1",
        "nodeNumber": 1,
        "nodeProperties": node_properties,
        "part": 32,
        "subcomponents": [],
        "symbol": 4098,
        "verMajor": 1,
        "verMinor": 0,
        "westNodeQNX": [],
    })
    return document


def changed(document, change):
    document = copy.deepcopy(document)
    change(document)
    return document


def main():
    empty = load("empty.json")
    system = lambda document: document["nodes"][0]

    # A received project naming its chunk "notes.txt"; the tests put the chunk beside it under that name.
    write_json("chunk-received.json", with_remaining(empty, ["ZT7_CHUNK=notes.txt"]))
    write_bytes("chunk-received.zt7", chunk_file("[zones]\nzone 1=Hall\n"))

    write_json("settle-node-building-method-unknown.json",
               with_node(empty, {"buildingMethod": {"NodeBuildingMethod": "Cabinets in a circle"}}))
    write_json("settle-node-building-method-number.json",
               with_node(empty, {"buildingMethod": {"NodeBuildingMethod": "=7"}}))
    write_json("settle-node-cabinet-align-unknown.json",
               with_node(empty, {"cabAlign": {"CabinetAlign": "Diagonal"}}))
    write_json("settle-default-building-method-unknown.json",
               changed(empty, lambda d: system(d)["systemConfig"]["defaultNodeProperties"].update(
                   {"buildingMethod": {"NodeBuildingMethod": "Cabinets in a circle"}})))
    write_json("settle-system-config-missing.json", changed(empty, lambda d: system(d).pop("systemConfig")))
    write_json("settle-system-config-not-object.json",
               changed(empty, lambda d: system(d).update({"systemConfig": 5})))
    write_json("settle-system-version-0.json", changed(empty, lambda d: system(d).update({"verMajor": 0})))
    write_json("settle-chunk-name-without-file.json", with_remaining(empty, ["ZT7_CHUNK=notes.txt"]))

    over = MAX_TEXT_LENGTH + 1
    write_json("size-system-name-over.json", changed(empty, lambda d: system(d).update({"compName": "x" * over})))
    write_json("size-system-name-at-limit.json",
               changed(empty, lambda d: system(d).update({"compName": "ł" * MAX_TEXT_LENGTH})))
    # Two UTF-16 units a character: 32769 characters are 65538 units.
    write_json("size-system-name-over-surrogates.json",
               changed(empty, lambda d: system(d).update({"compName": "\U0001D11E" * (over // 2 + 1)})))
    write_json("size-remaining-config-over.json",
               changed(empty, lambda d: system(d)["systemConfig"]["remainingConfig"].append("HID=" + "7" * over)))
    write_json("size-member-name-over.json", changed(empty, lambda d: system(d).update({"k" * over: 1})))
    write_json("size-envelope-system-over.json", changed(empty, lambda d: d.update({"system": "S" * over})))
    # Escapes count as the characters they stand for: 2000 six-byte escapes among plain letters.
    text = json.dumps(empty, indent=4, ensure_ascii=False)
    for name, length in (("size-system-name-over-escaped.json", over),
                         ("size-system-name-at-limit-escaped.json", MAX_TEXT_LENGTH)):
        escaped = "\\u0142" * 2000 + "x" * (length - 2000)
        write_text(name, text.replace('"compName": "FAS"', '"compName": "' + escaped + '"', 1) + "\n")

    with open(os.path.join(PROJECTS, "k8800-64.bin"), "rb") as f:
        binary = f.read()
    name = qstring("FAS")
    at = binary.index(name)
    for file_name, length in (("size-system-name-over.bin", over),
                              ("size-system-name-at-limit.bin", MAX_TEXT_LENGTH)):
        write_bytes(file_name, binary[:at] + qstring("x" * length) + binary[at + len(name):])


if __name__ == "__main__":
    main()
