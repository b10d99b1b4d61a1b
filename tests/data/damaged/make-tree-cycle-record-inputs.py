# Makes the damaged project documents of this folder from the demo design (tests/data/projects/demo.json
# and demo.bin); run it in this folder. Each file holds one kind of damage; tst_damageddocuments loads them
# and checks that the library refuses or mends each as it should:
#   tree-*.json    component trees that would lose components: an entry no listed child reaches, a listed
#                  child without an entry, an entry listed under a parent its identifier does not name, a
#                  line element gone while the line still names it
#   cycle-*        detection lines whose links run in a circle
#   type-*.bin     a binary record of a type the catalogue does not define
#   readerror-*.bin binary records damaged inside, whose error must name the record
# JSON documents are written compactly: the readers do not care for the layout, and the files stay small.
import copy
import json
import struct

DEMO_JSON = '../projects/demo.json'
DEMO_BIN = '../projects/demo.bin'
LINE = 'S1.N1.CAB1.MR4.M1.P1'


def element(n):
    return '%s.E%d' % (LINE, n)


demo = json.load(open(DEMO_JSON))


def document():
    return copy.deepcopy(demo)


def entry(doc, kv_id):
    return next(o for o in doc['nodes'] if o['kvId'] == kv_id)


def drop_entry(doc, kv_id):
    doc['nodes'] = [o for o in doc['nodes'] if o['kvId'] != kv_id]


def write_json(doc, name):
    with open(name, 'w') as out:
        out.write(json.dumps(doc, ensure_ascii=False, separators=(',', ':')) + '\n')


# ---- Component trees ----

# The root no longer lists the second node: its 21 entries are reached by nothing.
doc = document()
entry(doc, 'S1')['subcomponents'].remove('S1.N2')
write_json(doc, 'tree-node-not-listed.json')

# Two cables list each other and nothing lists them.
doc = document()
for cable, other in (('S1.N1.K3', 'S1.N1.K4'), ('S1.N1.K4', 'S1.N1.K3')):
    entry(doc, 'S1.N1')['subcomponents'].remove(cable)
    entry(doc, cable)['subcomponents'] = [other]
write_json(doc, 'tree-entries-list-each-other.json')

# The root lists a node that has no entry.
doc = document()
entry(doc, 'S1')['subcomponents'].append('S1.N9')
write_json(doc, 'tree-listed-child-without-entry.json')

# A cable calls itself S1.N2.X, and its node lists it so: the identifier does not lie below the node.
doc = document()
entry(doc, 'S1.N1.K3')['kvId'] = 'S1.N2.X'
children = entry(doc, 'S1.N1')['subcomponents']
children[children.index('S1.N1.K3')] = 'S1.N2.X'
write_json(doc, 'tree-identifier-not-below-parent.json')

# The same entry renamed, its node still listing the old identifier.
doc = document()
entry(doc, 'S1.N1.K3')['kvId'] = 'S1.N2.X'
write_json(doc, 'tree-entry-renamed.json')

# The first element of the loop is gone, from its line's list too; the line still lists it as wired.
doc = document()
drop_entry(doc, element(1))
entry(doc, LINE)['subcomponents'].remove(element(1))
write_json(doc, 'tree-wired-element-removed.json')

# An element in the middle of the loop is gone; its neighbours still name it.
doc = document()
drop_entry(doc, element(3))
entry(doc, LINE)['subcomponents'].remove(element(3))
write_json(doc, 'tree-linked-element-removed.json')

# ---- Detection-line cycles ----

# The last element of the loop leads back east to the first.
doc = document()
entry(doc, element(6))['eastComps'] = [element(1)]
write_json(doc, 'cycle-east-back-to-first.json')

# The same, and the first element names the last as its west neighbour: the loop runs in a circle that
# the port still leads into.
doc = document()
entry(doc, element(6))['eastComps'] = [element(1)]
entry(doc, element(1))['westComp'] = element(6)
write_json(doc, 'cycle-ring-through-port.json')

# The ring without the port: the port wires nothing.
doc = document()
entry(doc, element(6))['eastComps'] = [element(1)]
entry(doc, element(1))['westComp'] = element(6)
entry(doc, LINE)['wiredComps'] = []
write_json(doc, 'cycle-ring-detached.json')

# ---- Binary records ----
# A record: int16 0x5555, two int8 version numbers, int32 Part, int32 Symbol, the identifier (a QString:
# uint32 byte length, UTF-16BE), ...; a child's record follows its int32 Part and Symbol in its parent's list.

binary = open(DEMO_BIN, 'rb').read()


def qstring(text):
    data = text.encode('utf-16-be')
    return struct.pack('>I', len(data)) + data


def record_of(kv_id):
    # The offset of the record's start marker: the identifier is named in other records too (as a
    # neighbour, in a position), but only its own record has the marker, version and type before it.
    text = qstring(kv_id)
    at = binary.find(text)
    while at >= 0:
        start = at - 12
        if start >= 0 and binary[start:start + 2] == b'\x55\x55':
            return start
        at = binary.find(text, at + 1)
    raise AssertionError('no record of ' + kv_id)


def patched(data, offset, replacement):
    return data[:offset] + replacement + data[offset + len(replacement):]


# The manual call point E3 of an undefined symbol of its Part, in its line's list and in its own record.
start = record_of(element(3))
part, symbol = struct.unpack('>ii', binary[start + 4:start + 12])
assert (part, symbol) == (176, 16432)
assert struct.unpack('>ii', binary[start - 8:start]) == (part, symbol)
unknown = struct.pack('>ii', 176, 16435)
data = patched(patched(binary, start - 8, unknown), start + 4, unknown)
open('type-unknown-line-element.bin', 'wb').write(data)

# The stream ends inside the record of E3, a few bytes after its identifier.
open('readerror-cut-in-line-element.bin', 'wb').write(binary[:start + 12 + len(qstring(element(3))) + 4 + 10])

# The start marker of E3's record is damaged: the identifier is not read yet.
open('readerror-start-marker.bin', 'wb').write(patched(binary, start, b'\x55\x56'))

# The first detection zone's record starts with a damaged marker. The zones follow the component tree in
# the system's record: the count of zones (two), then each zone from its marker 0x7777 on, with its number.
zone = binary.find(b'\x77\x77')
assert binary[zone - 4:zone] == struct.pack('>i', 2) and binary[zone + 4:zone + 8] == struct.pack('>i', 1)
open('readerror-zone-marker.bin', 'wb').write(patched(binary, zone, b'\x77\x78'))

# The last element of the loop leads back east to the first: its east list, empty in the demo, gets the
# first element. Its record holds the west neighbour's identifier twice: in its position, then as the west
# link, which the east list follows.
start = record_of(element(6))
west = qstring(element(5))
first = binary.find(west, start)
link = binary.find(west, first + 1) + len(west)
assert binary[link:link + 4] == b'\0\0\0\0'
open('cycle-east-back-to-first.bin', 'wb').write(
    binary[:link] + struct.pack('>i', 1) + qstring(element(1)) + binary[link + 4:])
