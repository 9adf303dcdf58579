// lurno-bench map-cards: the cost of painting the map choice's pictures (MapCardsBench.cpp).
#pragma once

namespace lurno {

int MapCardsBench();

}  // namespace lurno
