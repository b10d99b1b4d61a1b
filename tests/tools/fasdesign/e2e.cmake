# End-to-end run of fasdesign on a fresh temporary directory: every command, its exit code and output.
# Arguments: -DFASDESIGN=<program> -DWORK=<directory>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# run(<expected exit code> <regex on stdout or ""> <regex on stderr or ""> args...)
function(run code out_regex err_regex)
    execute_process(COMMAND "${FASDESIGN}" ${ARGN} WORKING_DIRECTORY "${WORK}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL code)
        message(FATAL_ERROR "fasdesign ${ARGN}: exit code ${rc}, expected ${code}\n${out}\n${err}")
    endif()
    if(out_regex AND NOT out MATCHES "${out_regex}")
        message(FATAL_ERROR "fasdesign ${ARGN}: output does not match ${out_regex}:\n${out}")
    endif()
    if(err_regex AND NOT err MATCHES "${err_regex}")
        message(FATAL_ERROR "fasdesign ${ARGN}: messages do not match ${err_regex}:\n${err}")
    endif()
    if(err MATCHES "\\[#")
        message(FATAL_ERROR "fasdesign ${ARGN}: a progress bar was drawn on a stderr that is no terminal")
    endif()
endfunction()

# expect_output(<file> args...): the command succeeds and prints exactly the text of file.
function(expect_output expected_file)
    file(READ "${expected_file}" expected)
    execute_process(COMMAND "${FASDESIGN}" ${ARGN} WORKING_DIRECTORY "${WORK}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
        message(FATAL_ERROR "fasdesign ${ARGN}: exit code ${rc}, output differs from ${expected_file}:\n${out}\n${err}")
    endif()
endfunction()

function(expect_missing file)
    if(EXISTS "${WORK}/${file}")
        message(FATAL_ERROR "${file} was written although the command failed")
    endif()
endfunction()

# Demo, saved and read back in both formats.
run(0 "Design: Demo office building \\[SYS-9900\\].*Language: pl_PL, panel code page 1250.*Saved demo.json" ""
    demo --save demo.json)
run(0 "Bus: Ring, battery run time 30 h.*Maintenance contact: Fire Service Ltd.*Nodes: 2 \\(Main building \\[1\\], Annex \\[2\\]\\)\nDetection lines: 4, with 8 devices\nDetection zones: 2\n.*Fire alarm system: 1.*Control panel node: 2.*Cabinet: 3.*Operator panel: 1.*Mounting rail: 2.*DIN rail: 2.*Power supply: 2.*Battery: 4.*Node link module: 4.*Line element: 8.*Cable: 5\nCheck: no faults\nNext: fasdesign lines demo.json" "" info demo.json)
run(0 "Converted demo.json to demo.bin \\(binary\\)" "" convert demo.json demo.bin)
# Safe files: never over the input, never over an existing file without --force, the format from the
# extension unless told, and no contradiction between the two.
file(SHA256 "${WORK}/demo.json" demo_before)
run(2 "" "Refusing to write demo.json: it is the input of the command" convert demo.json demo.json --force)
file(SHA256 "${WORK}/demo.json" demo_after)
if(NOT demo_before STREQUAL demo_after)
    message(FATAL_ERROR "convert wrote over its input")
endif()
run(2 "" "Refusing to overwrite demo.bin: it exists \\(--force replaces it\\)" convert demo.json demo.bin)
run(0 "Converted demo.json to demo.bin \\(binary\\)" "" convert demo.json demo.bin --force)
run(2 "" "Refusing to write wrong.json: the format binary contradicts its .json extension" convert demo.json wrong.json --format binary)
expect_missing(wrong.json)
run(2 "" "Refusing to write wrong.bin: the format json needs the .json extension" convert demo.json wrong.bin --format json)
expect_missing(wrong.bin)
run(2 "" "Refusing to overwrite demo.json" demo --save demo.json)
# --quiet leaves out the confirmation, not the result or the errors.
run(0 "^$" "^$" convert demo.json quiet.bin --quiet)
run(2 "" "Refusing to overwrite quiet.bin" convert demo.json quiet.bin --quiet)
run(0 "Maintenance contact: Fire Service Ltd" "" info demo.bin)
run(0 "Converted demo.bin to back.json \\(json\\)" "" convert demo.bin back.json)
file(READ "${WORK}/demo.json" first)
file(READ "${WORK}/back.json" second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "JSON -> binary -> JSON changed the document")
endif()
# The demo saved straight to binary is byte for byte the file converted from its JSON form, and it reads
# back without a complaint.
run(0 "Saved direct.bin" "" demo --save direct.bin --format binary)
file(SHA256 "${WORK}/direct.bin" direct_sum)
file(SHA256 "${WORK}/demo.bin" converted_sum)
if(NOT direct_sum STREQUAL converted_sum)
    message(FATAL_ERROR "the demo saved as binary differs from its JSON form converted to binary")
endif()
execute_process(COMMAND "${FASDESIGN}" info direct.bin WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "critical|warning")
    message(FATAL_ERROR "reading direct.bin: exit code ${rc}\n${err}")
endif()
run(0 "^Demo office building \\[SYS-9900\\] \\(S1\\)\n  Main building \\[1\\] \\(S1.N1\\)\n    Cabinet \\[A00\\] \\(S1.N1.CAB1\\)\n.*        QNX-W <--> Annex \\[2\\] \\(S1.N1.CAB1.DR5.Q3\\)\n.*  Annex \\[2\\] \\(S1.N2\\)\n" "" tree demo.bin)
# The current budget: every node with its currents, charging current and supplies.
run(0 "Main building \\[1\\] \\(S1.N1\\)\n  quiescent current: [0-9.]+ mA\n.*  battery charging current: [0-9.]+ mA\n(  [^\n]+: quiescent [0-9.]+ mA, alarm [0-9.]+ mA, output [0-9.]+ mA, peak [0-9.]+ mA of [0-9.]+ mA\n)+  PS-5A \\[1\\]: load [0-9.]+ mA of 5000.0 mA\nAnnex \\[2\\]" "" budget demo.json)
run(0 "PS-5A \\[2\\]: load" "" budget demo.bin)
run(0 "^No nodes: the design has no panels to draw a current budget for\n$" "" budget "${PROJECTS}/empty.json")
run(0 "START:MODULE QHE_2 \\[1\\]\n\tQHE_2 \\[1\\]: MODE .*\tLD \\[1\\]\n.*\tSTART:LINE_ELEMENT XEK_DOR4046, sn: sn:06241A000001 number:1 west:S1.N1.CAB1.MR4.M1.P1 east:\\[S1.N1.CAB1.MR4.M1.P1.E2\\]\n.*\tLD \\[2\\]\n\tLS \\[1\\]\n\tEND:MODULE QHE_2 \\[1\\]" "" fingerprint demo.json)

# Check: the demo design passes, saved or built in place.
run(0 "^OK: 2 nodes, 14 rules checked, no faults\n$" "" check demo.json)
run(0 "OK: 2 nodes, 14 rules checked, no faults" "" check demo.bin)
run(0 "OK: 2 nodes, 14 rules checked, no faults" "" check)
run(1 "^FAS \\[SYS-9900\\]: the design has no nodes\nFAILED: 1 fault in FAS \\[SYS-9900\\]\n$" "" check "${PROJECTS}/empty.json")
run(2 "" "Cannot load missing.json" check missing.json)
run(2 "" "Usage: fasdesign" check demo.json demo.bin)

# Layout: the canonical text of the demo design, from either format and built in place.
foreach(source demo.json demo.bin "")
    expect_output("${EXPECTED_LAYOUT}" layout ${source})
endforeach()
run(0 "^No nodes: the design has no panels to lay out\n$" "" layout "${PROJECTS}/empty.json")

# Detection lines: the demo loop listed by node and module (the canonical text) and drawn as a graph with
# its branch and its return to the module, from either format and built in place.
foreach(source demo.json demo.bin "")
    expect_output("${EXPECTED_LINES}" lines ${source})
    run(0 "^digraph \"detection lines\" {\n.*  subgraph \"cluster_S1.N1[^\"]*\" {\n    label=\"Main building \\[1\\] / QHE-2 \\[1\\] / Line001 \\[1\\]: Addressable loop protocol 9900, loop\";\n.*    \"S1.N1.CAB1.MR4.M1.P1.E3\" \\[label=\"L1/E3\\\\nROP-4001\\\\nManual call point, red\"\\];\n.*    \"S1.N1.CAB1.MR4.M1.P1.E2\" -> \"S1.N1.CAB1.MR4.M1.P1.E7\" \\[style=dashed, color=blue\\];\n.*    \"S1.N1.CAB1.MR4.M1.P1.E6\" -> \"S1.N1.CAB1.MR4.M1.P1\" \\[style=dotted, constraint=false\\];\n.*}\n$" "" dot ${source})
endforeach()
run(2 "" "Cannot load missing.json" lines missing.json)
run(2 "" "Cannot load missing.json" dot missing.json)
run(2 "" "Usage: fasdesign" dot demo.json demo.bin)

# New projects.
run(0 "Created k.bin: an empty K8800-64 system" "" new k.bin --type 8240 --format binary)
run(0 "Created k2.bin: an empty K8800-64 system" "" new k2.bin --type k8800-64)
run(0 "System type: K8800-64, K8800 compact panel" "" info k.bin)
run(0 "Created n.json: an empty SYS-9900 system" "" new n.json)
run(2 "" "Refusing to overwrite n.json" new n.json)

# Usage errors: what is wrong, then where to read more; nothing else runs.
run(2 "" "^fasdesign: no command given. The commands: new, info" )
run(2 "" "^fasdesign: unknown command \"frobnicate\".\n\"fasdesign --help\" lists the commands" frobnicate)
run(2 "" "unknown command \"chek\" \\(did you mean \"check\"\\?\\)" chek)
run(2 "" "^fasdesign info: missing FILE: a project file" info)
run(2 "" "^fasdesign convert: missing OUTPUT" convert demo.json)
run(2 "" "^fasdesign check: unexpected argument \"demo.bin\"\nUsage: fasdesign check \\[FILE\\]" check demo.json demo.bin)
run(2 "" "^fasdesign check: does not take the option --save" check --save x.json)
expect_missing(x.json)
run(2 "" "^fasdesign budget: does not take the option --format" budget demo.json --format binary)
run(2 "" "--quiet and --verbose exclude each other" info demo.json --quiet --verbose)
# Help: the commands with their purpose and the exit codes; each command its own.
run(0 "^Usage: fasdesign \\[--quiet \\| --verbose\\] COMMAND.*Commands:\n  new +Writes a new, empty design.*Exit codes: 0 success" "" --help)
run(0 "^Usage: fasdesign convert INPUT OUTPUT \\[options\\]\n\nWrites a design in the other format.*--force.*Exit codes: 0 converted, 2 .*Example:\n  fasdesign convert" "" convert --help)
run(0 "The rules check applies:\n  nodes +The design has at least one node.\n" "" help check)
run(2 "" "Unknown system type \"12\"" new x.json --type 12)
expect_missing(x.json)
run(2 "" "Unknown format \"xml\"" demo --save y.json --format xml)
expect_missing(y.json)

# Sections this version does not read survive a conversion to JSON unchanged; a conversion to binary, which
# could not hold them, is refused and writes nothing.
run(0 "Converted" "section alarmVariants is not read by this version" convert "${PROJECTS}/unread-sections.json" unread.json --format json)
file(READ "${PROJECTS}/unread-sections.json" committed)
file(READ "${WORK}/unread.json" converted)
if(NOT committed STREQUAL converted)
    message(FATAL_ERROR "unread-sections.json changed on its way through fasdesign")
endif()
run(2 "" "cannot write in the binary form \\(Criteria, alarmVariants, futureSection, scenariosManager\\)" convert "${PROJECTS}/unread-sections.json" unread.bin)
expect_missing(unread.bin)

# Damaged and foreign files are refused with what and where; nothing is written.
file(WRITE "${WORK}/notjson.json" "{ \"format\": ")
run(2 "" "notjson.json is no JSON document: .* at byte" info notjson.json)
file(WRITE "${WORK}/envelope.json" "{ \"format\": \"something else\" }")
run(2 "" "envelope.json is no project: \"format\" is not \"components-project\"" info envelope.json)
string(REPLACE "\"symbol\": 8192" "\"symbol\": 77" unknown "${first}")
file(WRITE "${WORK}/unknown.json" "${unknown}")
run(2 "" "unknown.json: entry 0 names the unknown type" info unknown.json)
# Each error once, in words; the library's own log of it, with its source, only when asked.
run(2 "" "^Cannot load missing.json: Unable to open missing.json: [^\n]*\n$" info missing.json)
run(2 "" "warning: Unable to open missing.json[^\n]*\\(.*projectdocument.cpp:[0-9]+, .*\\)\nCannot load missing.json" info missing.json --verbose)
run(2 "" "^Cannot load missing.json: Unable to open missing.json: [^\n]*\n$" info missing.json --quiet)
file(WRITE "${WORK}/random.bin" "\x8f:\xc4\xe1 random bytes")
run(2 "" "^Cannot load random.bin: random.bin is neither a project file nor JSON\n$" info random.bin)
run(2 "" "Cannot load missing.json" convert missing.json out.bin)
expect_missing(out.bin)
run(2 "" "notjson.json is no JSON document" convert notjson.json out.bin)
expect_missing(out.bin)
