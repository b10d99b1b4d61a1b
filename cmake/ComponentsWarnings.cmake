# Warning flags for the project's own targets. Third-party code (Qt headers) is included as system
# headers by CMake, so -Werror applies to our code only. -Wnull-dereference is left out: with optimisation
# it reports code of Qt's inlined container templates, which system-header status does not silence.
function(components_set_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
        -Woverloaded-virtual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
    # Qt's logging macros (qCWarning(category)) leave their variadic part empty, which clang's -Wpedantic
    # reports in every file that logs.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${target} PRIVATE -Wno-gnu-zero-variadic-macro-arguments)
    endif()
    if(COMPONENTS_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Common settings of every library target of the project: warnings, the log context kept in every build
# type, strict string conversions, and installation of the target with its public headers.
function(components_library target)
    cmake_parse_arguments(ARG "" "HEADER_DIR" "HEADERS" ${ARGN})
    components_set_warnings(${target})
    target_compile_definitions(${target} PUBLIC QT_MESSAGELOGCONTEXT
        PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
                QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_USE_QSTRINGBUILDER)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    install(TARGETS ${target} EXPORT componentsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # HEADER_DIR with the listed public HEADERS: installed under include/components/<dir>, which is on the
    # include path of the target's users.
    if(ARG_HEADER_DIR)
        install(FILES ${ARG_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/components/${ARG_HEADER_DIR})
        target_include_directories(${target} PUBLIC
            $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
            $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/components/${ARG_HEADER_DIR}>)
    endif()
endfunction()
