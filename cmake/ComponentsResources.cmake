# Embeds data files into a (static) library target as a Qt resource under :/components/<prefix>/.
#   components_embed_resources(<target> NAME <resource name> PREFIX <prefix> FILES <file>... [ALIASES <alias>...])
# ALIASES, when given, name the files inside the resource (one per file); otherwise the file names are
# used. The library must call Q_INIT_RESOURCE(<resource name>) once before the resources are read.
function(components_embed_resources target)
    cmake_parse_arguments(ARG "" "NAME;PREFIX" "FILES;ALIASES" ${ARGN})
    set(gen_dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
    file(MAKE_DIRECTORY "${gen_dir}")
    set(entries "")
    list(LENGTH ARG_FILES count)
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            list(GET ARG_FILES ${i} file)
            if(ARG_ALIASES)
                list(GET ARG_ALIASES ${i} alias)
            else()
                get_filename_component(alias "${file}" NAME)
            endif()
            string(APPEND entries "        <file alias=\"${alias}\">${file}</file>\n")
        endforeach()
    endif()
    set(qrc "${gen_dir}/${ARG_NAME}.qrc")
    file(WRITE "${qrc}.in"
        "<!DOCTYPE RCC><RCC version=\"1.0\">\n    <qresource prefix=\"/components/${ARG_PREFIX}\">\n${entries}    </qresource>\n</RCC>\n")
    configure_file("${qrc}.in" "${qrc}" COPYONLY)
    set(cpp "${gen_dir}/qrc_${ARG_NAME}.cpp")
    add_custom_command(OUTPUT "${cpp}"
        COMMAND Qt5::rcc --name ${ARG_NAME} --output "${cpp}" "${qrc}"
        DEPENDS "${qrc}" ${ARG_FILES}
        COMMENT "Embedding ${ARG_NAME} resources"
        VERBATIM)
    target_sources(${target} PRIVATE "${cpp}")
    # Generated code is not ours to warn about.
    set_source_files_properties("${cpp}" PROPERTIES COMPILE_OPTIONS "-Wno-old-style-cast;-Wno-error")
endfunction()
