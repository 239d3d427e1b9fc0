#include "image.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace window_test {

bool operator==(const platform::Rgb& a, const platform::Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string describe(const platform::Rgb& colour) {
    // Appended, not "(" + std::to_string(...): GCC 12 warns falsely of that.
    std::string text = "(";
    text += std::to_string(colour.r) + ',';
    text += std::to_string(colour.g) + ',';
    text += std::to_string(colour.b) + ')';
    return text;
}

void savePpm(const Image& image, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (const auto& p : image.pixels) out.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
}

Image parsePpm(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();  // the one white-space byte before the pixels
    const auto start = static_cast<std::size_t>(in.tellg());
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (!in || magic != "P6" || maximum != 255 || width <= 0 || height <= 0 || bytes.size() - start != 3 * count)
        return {};
    Image image{width, height, {}};
    image.pixels.reserve(count);
    for (std::size_t i = start; i < bytes.size(); i += 3)
        image.pixels.push_back({static_cast<std::uint8_t>(bytes[i]), static_cast<std::uint8_t>(bytes[i + 1]),
                                static_cast<std::uint8_t>(bytes[i + 2])});
    return image;
}

bool waitForImage(const std::function<Image()>& capture, const std::function<bool(const Image&)>& accept,
                  Seconds timeout, Image& last) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        last = capture();
        if (last.width > 0 && accept(last)) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace window_test
