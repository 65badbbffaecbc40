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

# The system's own headers belong to the platform layer's implementations
# (src/platform/posix/, and any other system's folder beside it): a call
# to the system anywhere else would have to be written again for each.
set(system_header_regex
  "^[ \t]*#[ \t]*include[ \t]*<(sys/[a-z_/]+|unistd|fcntl|dirent|termios|poll|pwd|grp|signal|windows)\\.h>")
file(GLOB_RECURSE sources ${SRC}/*.h ${SRC}/*.cpp)
foreach(source ${sources})
  file(RELATIVE_PATH shown ${SRC} ${source})
  if(shown MATCHES "^platform/[a-z_]+/")
    continue()
  endif()
  file(STRINGS ${source} includes REGEX "${system_header_regex}")
  foreach(line ${includes})
    string(APPEND faults "  ${shown}: ${line}\n")
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR
    "A system header outside the platform layer's implementations (src/platform/posix/):\n${faults}")
endif()
