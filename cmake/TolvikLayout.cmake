# Where the code of the shell and of `menu` lies in their files. The kernel
# maps a program's pages around each page it touches, 64 KiB at a time, so
# code that runs is paged in with its neighbours. cmake/PROGRAM.order
# (scripts/layout-order.sh, from a real run) lists the functions that the
# start, the keys, a command and the ESC never call first, and those they
# call last, next to the call stubs at the end of the code: a few windows
# are paged in instead of the whole program. lld links in that order (every
# function is in a section of its own); a name the order lacks or no longer
# has only costs memory. Without lld the link is the default one.
include(CheckLinkerFlag)

option(TOLVIK_CODE_ORDER "Link tolvik and menu with lld in the order of cmake/tolvik.order and cmake/menu.order" ON)
set(TOLVIK_CODE_ORDERED OFF)
if(TOLVIK_CODE_ORDER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(first_check TRUE)
  if(DEFINED CACHE{TOLVIK_LINKER_ORDERS})
    set(first_check FALSE)
  endif()
  check_linker_flag(CXX "-fuse-ld=lld;LINKER:--symbol-ordering-file=${PROJECT_SOURCE_DIR}/cmake/tolvik.order"
                    TOLVIK_LINKER_ORDERS)
  if(TOLVIK_LINKER_ORDERS)
    foreach(program IN ITEMS tolvik menu)
      set(order ${PROJECT_SOURCE_DIR}/cmake/${program}.order)
      # The link map, with the names as the order has them, is where
      # scripts/layout-order.sh finds which functions share a section.
      target_link_options(${program} PRIVATE -fuse-ld=lld LINKER:--symbol-ordering-file=${order}
                          LINKER:--no-warn-symbol-ordering LINKER:-Map=${PROJECT_BINARY_DIR}/${program}.map
                          LINKER:--no-demangle)
      set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${order})
    endforeach()
    set(TOLVIK_CODE_ORDERED ON)
  elseif(first_check)
    message(NOTICE "No ld.lld that links in an order: tolvik and menu are linked in the default order, and page in more of their code (install lld)")
  endif()
endif()
