# Warnings, floating-point discipline and sanitizers live on one interface
# target that every target links, never in the global flags.
add_library(prismet_options INTERFACE)

target_compile_options(prismet_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Wimplicit-fallthrough
  # The renderer's arithmetic is exact to the bit: no fused multiply-add.
  -ffp-contract=off
  -fno-fast-math)

if(PRISMET_WERROR)
  target_compile_options(prismet_options INTERFACE -Werror)
endif()

if(PRISMET_SANITIZE)
  string(REPLACE ";" "," sanitizers "${PRISMET_SANITIZE}")
  target_compile_options(prismet_options INTERFACE
    -fsanitize=${sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(prismet_options INTERFACE -fsanitize=${sanitizers})
endif()
