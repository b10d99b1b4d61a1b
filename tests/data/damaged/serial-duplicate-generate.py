#!/usr/bin/env python3
# Writes the damaged documents named serial-* and duplicate-* in this folder from the committed demo design
# (../projects/demo.json and demo.bin): serial numbers the model cannot hold, and two elements of the demo
# loop sharing a serial number or an address. tst_damagedserials loads each file.
#
# The JSON documents hold only the first node's path down to the first two elements of its loop (E1, E2),
# every reference to what was left out taken away, so that they load without any other message. The binary
# ones are the whole demo with one field changed in place.
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECTS = os.path.join(HERE, '..', 'projects')

# The demo loop's elements by their address: E1 has serial number 06241A000001, E2 06241A000002.
E1_SERIAL = '06241A000001'
E2_SERIAL = '06241A000002'


KEPT = {'S1', 'S1.N1', 'S1.N1.CAB1', 'S1.N1.CAB1.MR4', 'S1.N1.CAB1.MR4.M1', 'S1.N1.CAB1.MR4.M1.P1',
        'S1.N1.CAB1.MR4.M1.P1.E1', 'S1.N1.CAB1.MR4.M1.P1.E2'}
DESIGN_ID = re.compile(r'^S1(\.[A-Z]+[0-9]+)+$')


def left_out(value):
    if isinstance(value, dict):
        value = value.get('kvId')
    return isinstance(value, str) and DESIGN_ID.match(value) is not None and value not in KEPT


def without_left_out(value):
    if isinstance(value, dict):
        return {k: without_left_out(v) for k, v in value.items() if not left_out(v)}
    if isinstance(value, list):
        return [without_left_out(v) for v in value if not left_out(v)]
    return value


def demo_json():
    with open(os.path.join(PROJECTS, 'demo.json'), encoding='utf-8') as f:
        doc = json.load(f)
    doc['nodes'] = [without_left_out(o) for o in doc['nodes'] if o['kvId'] in KEPT]
    return doc


def demo_bin():
    with open(os.path.join(PROJECTS, 'demo.bin'), 'rb') as f:
        return f.read()


def element(doc, address):
    found = [o for o in doc['nodes'] if o.get('part') == 176 and o.get('leLogicalNumber') == address]
    assert len(found) == 1, address
    return found[0]


def write_json(name, doc):
    with open(os.path.join(HERE, name), 'w', encoding='utf-8') as f:
        f.write(json.dumps(doc, separators=(',', ':'), ensure_ascii=False) + '\n')


def write_bin(name, data):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


def text(value):
    # A text of the binary stream without its length: UTF-16, big-endian.
    return value.encode('utf-16-be')


def json_serial(name, serial):
    doc = demo_json()
    element(doc, 2)['sn'] = serial
    write_json(name, doc)


def bin_serial(name, serial):
    # The stream holds each text with its length, so only a text of the same length replaces another.
    assert len(serial) == len(E2_SERIAL)
    data = demo_bin()
    assert data.count(text(E2_SERIAL)) == 1
    write_bin(name, data.replace(text(E2_SERIAL), text(serial)))


# A letter the old pattern admitted that no hexadecimal digit is.
json_serial('serial-letter-y.json', '06241Y000002')
bin_serial('serial-letter-y.bin', '06241Y000002')
# No digit at all.
json_serial('serial-not-hexadecimal.json', 'ZZZZZZZZZZZZ')
# Placeholder marks away from their place, or in a text too short.
json_serial('serial-hashes-short.json', '0000##')
json_serial('serial-hashes-misplaced.json', '06##1A000002')
# Decimal digits of another script, which a regular expression's \d takes.
json_serial('serial-arabic-indic-digits.json', '06\u0662\u06641A000002')
json_serial('serial-empty.json', '')
json_serial('serial-thirteen-characters.json', E2_SERIAL + '0')
json_serial('serial-number-not-text.json', 62410002)
# Valid forms an older or hand-edited file holds: lower case, a placeholder written with "##".
json_serial('serial-lower-case.json', E2_SERIAL.lower())
json_serial('serial-placeholder-hashes.json', '06FF##000123')
# The document every other one changes, as it is.
write_json('serial-valid.json', demo_json())

# E2 with E1's serial number.
json_serial('duplicate-serial.json', E1_SERIAL)
bin_serial('duplicate-serial.bin', E1_SERIAL)

# E2 with E1's address.
doc = demo_json()
element(doc, 2)['leLogicalNumber'] = 1
write_json('duplicate-address.json', doc)
# In the stream the address is the last field of the element's record, the int32 before the record's end
# mark (AA AA), after the serial number, the user description and the ports.
data = bytearray(demo_bin())
at = data.find(text(E2_SERIAL))
end = data.find(b'\xaa\xaa', at)
assert at > 0 and end > at and data[end - 4:end] == (2).to_bytes(4, 'big')
data[end - 4:end] = (1).to_bytes(4, 'big')
write_bin('duplicate-address.bin', bytes(data))
