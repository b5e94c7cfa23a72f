# Programs take the whole of each layer library: component classes register their document names
# from static initialisers in their own .cpp files, which a plain static link would drop whenever
# nothing else in the program names the class.
function(herocity_link_layers target layer)
    target_link_libraries(${target} PRIVATE ${layer})
    set(archives "")
    foreach(folder ${HEROCITY_ENGINE_FOLDERS})
        list(APPEND archives $<TARGET_FILE:engine_${folder}>)
    endforeach()
    if(layer STREQUAL "game")
        set(archives $<TARGET_FILE:game> ${archives})
    endif()
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
endfunction()

# Every folder of engine/ and game/ adds its sources to its library (an engine folder's own, or
# game) and, when it has tests (files ending in Test.cpp), one GoogleTest program named
# <layer>_<folder>_tests that links the whole layer. A file ending in Test.cpp with a header of its
# name beside it is a class whose name ends so (the device test's FpsTest), not a test. Sources are
# globbed so that adding a file never means editing a build file.
function(herocity_folder layer folder library)
    file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/${folder}/*.cpp)
    set(sources "")
    set(tests "")
    foreach(source ${all_sources})
        string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
        if(source MATCHES "Test\\.cpp$" AND NOT EXISTS ${header})
            list(APPEND tests ${source})
        else()
            list(APPEND sources ${source})
        endif()
    endforeach()
    if(sources)
        target_sources(${library} PRIVATE ${sources})
    endif()
    if(tests)
        set(name ${layer}_${folder}_tests)
        add_executable(${name} ${tests})
        target_compile_options(${name} PRIVATE ${HEROCITY_WARNINGS})
        herocity_link_layers(${name} ${layer})
        target_link_libraries(${name} PRIVATE herocity_test_main)
        # Tests with a window of their own share one virtual display, where a window opened by a
        # parallel test takes the keyboard focus and releases a press mid-click: those suites (their
        # names hold "Window") take the display one at a time.
        gtest_discover_tests(${name}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            DISCOVERY_TIMEOUT 120
            NO_PRETTY_VALUES
            TEST_FILTER "-*Window*"
            PROPERTIES ENVIRONMENT "HEROCITY_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
        gtest_discover_tests(${name}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            DISCOVERY_TIMEOUT 120
            NO_PRETTY_VALUES
            TEST_FILTER "*Window*"
            PROPERTIES ENVIRONMENT "HEROCITY_SOURCE_DIR=${CMAKE_SOURCE_DIR}" RESOURCE_LOCK display)
    endif()
endfunction()
