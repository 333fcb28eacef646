// Prismet's library: every public header at once.
#pragma once

#include "prismet/export.h"
#include "prismet/facts.h"
#include "prismet/image.h"
#include "prismet/model.h"
#include "prismet/render.h"
#include "prismet/section.h"
#include "prismet/thumbnail.h"
