#pragma once
// GifLzw: the LZW decoder of GIF image data.
//
// Input is a frame's code stream with the sub-block length bytes already removed; output is
// at most `capacity` colour indices in the order the stream gives them (for an interlaced
// frame that is pass order, not display order). The code table follows giflib's counting
// exactly (code width growth up to 12 bits, a full table that waits for the next clear
// code), so a well-formed stream decodes to the same indices as giflib's.
//
// Every code names a string that already lies in the output, so the table holds only where
// each string was last written and how long it is; decoding a code copies those bytes
// forward. A stream that breaks the rules (a code beyond the table, a first code that is
// not a colour, the end of the data before the pixels are complete) stops decoding there;
// the count returned says how many pixels are valid.
//
// The output buffer must have kOutputSlack bytes beyond `capacity` that the decoder may
// overwrite (short strings are copied eight bytes at a time). Stateless between calls;
// any thread.
#include <cstddef>
#include <cstdint>

namespace gif_lzw {

constexpr size_t kOutputSlack = 8;

enum class Result {
    Complete,   // all `capacity` pixels decoded
    EndCode,    // the stream's end code came before the last pixel
    OutOfData,  // the data ran out before the end code and the last pixel
    Corrupt,    // a code the table cannot have, or a bad minimum code size
};

struct Decoded {
    Result result = Result::Corrupt;
    size_t pixels = 0;  // valid pixels at the start of the output
};

// minCodeSize is the byte before the image data (1 to 8 in practice; 0 to 8 accepted, as
// giflib does; anything else is Corrupt with no pixels).
Decoded decode(int minCodeSize, const uint8_t* data, size_t size, uint8_t* out, size_t capacity);

}  // namespace gif_lzw
