# Derives the documents of older record versions from demo.json and demo.bin (run in this folder).
# The binary ones drop the sections their version does not have and carry the older version in the
# header and in the system record.
import json, struct
d = json.load(open('demo.json'))
def dump(obj, name):
    # The same layout the writer uses: four-space indent, sorted keys as Qt writes them.
    open(name, 'w').write(json.dumps(obj, indent=4, ensure_ascii=False) + '\n')
# system 1.2
import copy
s12 = copy.deepcopy(d)
s12['verMajor'], s12['verMinor'] = 1, 2
root = s12['nodes'][0]
root['verMajor'], root['verMinor'] = 1, 2
dump(s12, 'system-1.2.json')
# older records: link modules and line ports of version 2.0 as 1.0, power supplies 1.0
old = copy.deepcopy(d)
for o in old['nodes']:
    v = (o.get('verMajor'), o.get('verMinor'))
    if v == (2, 0):
        o['verMajor'], o['verMinor'] = 1, 0
    if o.get('part') == 128:
        o['verMajor'], o['verMinor'] = 1, 0
dump(old, 'old-records.json')
b = open('demo.bin', 'rb').read()
i = b.find(bytes.fromhex('eecc')); j = b.find(bytes.fromhex('eedd'), i)
assert b[j+2:j+6] == b'\0\0\0\0'
def patch(bts, ver):
    bts = bytearray(bts)
    bts[6:8] = bytes(ver); assert bts[0x10:0x12] == b'UU'; bts[0x12:0x14] = bytes(ver)
    return bytes(bts)
open('system-1.2.bin', 'wb').write(patch(b[:i] + b[j+6:], (1, 2)))
open('system-1.5.bin', 'wb').write(patch(b[:j+2] + b[j+6:], (1, 5)))
