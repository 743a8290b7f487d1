# Compiler settings shared by every target, and add_core_library() for the
# freestanding core (svga/, mouse/, xms/, vesa/, gui/).

add_compile_options(-Wall -Wextra)
if(SVGAWIN_SANITIZE AND NOT SVGAWIN_DOS)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The core uses no exceptions, no RTTI and no hosted library on either
# platform, so that what builds on the host also builds for DOS.
set(SVGAWIN_CORE_OPTIONS -fno-exceptions -fno-rtti)

# add_core_library(<name> SOURCES <files...> [DEPENDS <targets...>])
function(add_core_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPENDS")
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${SVGAWIN_CORE_OPTIONS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} platform)
endfunction()
