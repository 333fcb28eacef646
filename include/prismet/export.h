// PRISMET_API: what libprismet.so exports; everything else in it is hidden.
#pragma once

#if defined(PRISMET_STATIC)
#define PRISMET_API
#else
#define PRISMET_API __attribute__((visibility("default")))
#endif
