# Debian keeps the programs of its games section in /usr/games, where the DOOM
# engines are; a plain `cmake --install` keeps bin/.  Run by CPack on the
# staged files before it packs them.
set(usr ${CPACK_TEMPORARY_DIRECTORY}/usr)
file(MAKE_DIRECTORY ${usr}/games)
file(RENAME ${usr}/bin/kaz ${usr}/games/kaz)
file(REMOVE_RECURSE ${usr}/bin)
# Symbol tables are gone already; the compiler's notes go too.
execute_process(COMMAND ${CPACK_KAZ_STRIP} --remove-section=.comment --remove-section=.note
                ${usr}/games/kaz COMMAND_ERROR_IS_FATAL ANY)
