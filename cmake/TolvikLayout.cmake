# Where tolvik's code lies in its file. The kernel maps a program's pages
# around each page it touches, 64 KiB at a time, so code that runs is paged
# in with its neighbours. cmake/tolvik.order (scripts/layout-order.sh, from
# a real run) lists the functions that the start, the keys and the ESC never
# call first, and those they call last, next to the call stubs at the end of
# the code: a few windows are paged in instead of the whole program. lld
# links in that order (every function is in a section of its own); a name
# the order lacks or no longer has only costs memory. Without lld the link
# is the default one.
include(CheckLinkerFlag)

option(TOLVIK_CODE_ORDER "Link tolvik with lld in the order of cmake/tolvik.order" ON)
set(TOLVIK_CODE_ORDER_FILE ${PROJECT_SOURCE_DIR}/cmake/tolvik.order)
set(TOLVIK_CODE_ORDERED OFF)
if(TOLVIK_CODE_ORDER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(order_flags -fuse-ld=lld LINKER:--symbol-ordering-file=${TOLVIK_CODE_ORDER_FILE}
                  LINKER:--no-warn-symbol-ordering)
  set(first_check TRUE)
  if(DEFINED CACHE{TOLVIK_LINKER_ORDERS})
    set(first_check FALSE)
  endif()
  check_linker_flag(CXX "${order_flags}" TOLVIK_LINKER_ORDERS)
  if(TOLVIK_LINKER_ORDERS)
    # The link map, with the names as the order has them, is where
    # scripts/layout-order.sh finds which functions share a section.
    target_link_options(tolvik PRIVATE ${order_flags} LINKER:-Map=${PROJECT_BINARY_DIR}/tolvik.map LINKER:--no-demangle)
    set_property(TARGET tolvik APPEND PROPERTY LINK_DEPENDS ${TOLVIK_CODE_ORDER_FILE})
    set(TOLVIK_CODE_ORDERED ON)
  elseif(first_check)
    message(NOTICE "ld.lld not found: tolvik is linked in the default order, and pages in more of its code (install lld)")
  endif()
endif()
