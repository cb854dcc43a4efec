# Project-wide compiler flags, applied to every target through tabrino_compile_options().
add_library(tabrino_warnings INTERFACE)
target_compile_options(tabrino_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough -Wformat=2 -Wmissing-declarations)
if(TABRINO_WERROR)
  target_compile_options(tabrino_warnings INTERFACE -Werror)
endif()
# Qt's private headers use this form; keep the definitions strict for our own code.
target_compile_definitions(tabrino_warnings INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_STRICT_ITERATORS QT_NO_KEYWORDS)

if(TABRINO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
