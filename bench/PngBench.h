// lurno-bench png: the game's PNG writer against libpng's own, on the images the game writes.
#pragma once

namespace lurno {

int PngWriterBench();

}  // namespace lurno
