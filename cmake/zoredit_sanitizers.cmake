# The sanitize build (ZOREDIT_SANITIZE): the program's own code runs under
# AddressSanitizer and UndefinedBehaviorSanitizer; test code under
# AddressSanitizer alone. UBSan's checks in every gtest template the tests
# instantiate cost much compile time and watch no code of the program.
# Every program links both runtimes, since its objects may call either.
if(ZOREDIT_SANITIZE)
  add_link_options(-fsanitize=address,undefined)
endif()

# For the libraries and programs whose code a user runs (src/, tools/).
function(zoredit_set_sanitizers target)
  if(ZOREDIT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                                             -fno-omit-frame-pointer -fno-sanitize-recover=all)
  endif()
endfunction()

# For test and benchmark programs.
function(zoredit_set_test_sanitizers target)
  if(ZOREDIT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address -fno-omit-frame-pointer
                                             -fno-sanitize-recover=all)
  endif()
endfunction()
