// Arbitrary drawing: the input is read as a sequence of operations with
// 16-bit coordinates anywhere in range, applied to the canvas. Drawing never
// fails, so anything the sanitizers see is a fault, and every pixel must
// stay a palette index.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "canvas.h"
#include "glyphs.h"

namespace {

// Hands out the input front to back. Past the end byte() gives 0 and stays put, so an operation
// cut short still runs, with zeros for the missing operands.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    bool empty() const { return size == 0; }
    std::uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    int coordinate() {
        const auto high = byte(), low = byte();
        // High byte first; the signed cast makes the upper half negative, so FF FE gives -2.
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::Canvas canvas;
    // The canvas outlives the call, so it is reset before each input is drawn.
    canvas.reset();
    Reader in{data, size};
    while (!in.empty()) {
        const std::uint8_t op = in.byte();
        // Any byte selects an operation: 10 gives case 2, and a remainder of 7 goes to default.
        // Each pass uses up at least one byte, so the loop ends.
        switch (op % 8) {
            case 0: canvas.line(in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()); break;
            case 1: canvas.rectangle(in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()); break;
            case 2: canvas.floodFill(in.coordinate(), in.coordinate(), in.byte() % 16); break;
            case 3: {
                // Separate declarators fix the order in which the bytes are read; function
                // arguments have no such order.
                const int x1 = in.coordinate(), y1 = in.coordinate(), x2 = in.coordinate(), y2 = in.coordinate();
                canvas.setViewPort(x1, y1, x2, y2, (in.byte() & 1) != 0);
                break;
            }
            case 4:
                canvas.state.lineStyle = in.byte() & 1;
                canvas.state.thickness = (in.byte() & 1) != 0 ? 3 : 1;
                break;
            case 5:
                // The remainder keeps each colour in 0..15, the range the check after the loop
                // demands.
                canvas.state.colour = in.byte() % 16;
                canvas.state.fillColour = in.byte() % 16;
                canvas.state.background = in.byte() % 16;
                break;
            case 6:
            {
                // Gives 1 to MAX_TEXT_SIZE, never 0.
                canvas.state.textSize = 1 + in.byte() % platform::MAX_TEXT_SIZE;
                const int x = in.coordinate(), y = in.coordinate();
                canvas.drawGlyph(x, y, platform::glyph(canvas.state.textSize, in.byte()));
                break;
            }
            default: canvas.clearViewPort(); break;
        }
    }
    // Runs once, after the last operation; the abort makes the fuzzer report the input as a crash.
    for (const std::uint8_t pixel : canvas.pixels)
        if (pixel > 15) std::abort();
    return 0;
}
