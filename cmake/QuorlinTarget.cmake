# Settings for every target built from our own sources. Sources are UTF-8; narrow
# string literals are compiled to GBK, the code page of every text of the system, so
# "网络广播" in the code is the same bytes as in the catalogue and the history files.
# Text that must stay UTF-8 (for the desktop toolkit, fonts) is written as u8"...".
function(quorlin_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror
        -finput-charset=UTF-8 -fexec-charset=CP936)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
