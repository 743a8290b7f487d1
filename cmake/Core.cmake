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

# Headers are included from the top of the tree ("gui/elements.h"), here and
# in an installed copy (include/svgawin). Every library is also known by its
# svgawin:: name, the one an installed package gives it.
function(svgawin_library_interface name)
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                            $<INSTALL_INTERFACE:include/svgawin>)
  target_compile_features(${name} PUBLIC cxx_std_17)
  add_library(svgawin::${name} ALIAS ${name})
endfunction()

# add_core_library(<name> SOURCES <files...> [DEPENDS <targets...>])
function(add_core_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPENDS")
  add_library(${name} STATIC ${ARG_SOURCES})
  svgawin_library_interface(${name})
  target_compile_options(${name} PRIVATE ${SVGAWIN_CORE_OPTIONS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} platform)
endfunction()
