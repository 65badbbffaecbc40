# Fails when a file of a layer includes a header of a layer above it (or of
# one it does not build on). Run as a build step: cmake -DSRC=<src> -P this.
# base holds the helpers every layer shares, so it may include nothing of
# ours but itself.
# platform holds every operating-system call; rules stay pure and may not
# use it.
set(allowed_base base)
set(allowed_platform base platform)
set(allowed_rules base rules)
set(allowed_files base platform rules files)
set(allowed_operations base platform rules files operations)
set(allowed_screen base platform screen)
set(allowed_editors base platform rules files operations screen editors)
set(allowed_shell base platform rules files operations screen editors shell)

set(layers base platform rules files operations screen editors shell)
set(faults "")
foreach(layer ${layers})
  file(GLOB_RECURSE sources ${SRC}/${layer}/*.h ${SRC}/${layer}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" used "${line}")
      list(FIND allowed_${layer} ${used} found)
      if(found EQUAL -1)
        file(RELATIVE_PATH shown ${SRC} ${source})
        string(APPEND faults "  ${shown}: ${line} (${layer} may include only: ${allowed_${layer}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "A layer includes a layer above it:\n${faults}")
endif()
