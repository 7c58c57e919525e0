# Settings for every target built from our own sources. Sources are UTF-8; narrow
# string literals are compiled to GBK, the code page of every text of the system, so
# "网络广播" in the code is the same bytes as in the catalogue and the history files.
# The compiler is asked for GB18030, which encodes every GBK character with GBK's own
# bytes but, unlike GBK, can also encode the odd sign the standard headers use (the
# "µs" of <chrono>), so those headers compile. Keep literals to GBK's characters.
# Text that must stay UTF-8 (for the desktop toolkit, fonts) is written as u8"...".
function(quorlin_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror
        -finput-charset=UTF-8 -fexec-charset=GB18030)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
