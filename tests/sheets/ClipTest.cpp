#include "platform/OrvaneClip.h"

#include <gtest/gtest.h>

namespace {

// A zoomed stretch of rows far below a 33-row sheet onto a 39-row board:
// scaling the destination by the trimmed source leaves 32 bits, and the
// spans must still come out empty rather than wrap into a visible one.
TEST(ClipScaledBlit, SpansFarOffKeepTheirSign)
{
    TScaledBlit blit{0, 26127, 26214, 87, -10710877, -10736989, 21474181, 21474181};
    ClipScaledBlit(blit, 34, 33, 33, 39);
    EXPECT_TRUE(blit.SourceHeight <= 0 || blit.DestHeight <= 0)
        << "source rows " << blit.SourceHeight << ", board rows " << blit.DestHeight;
}

}  // namespace
