// Where libFuzzer is missing: the fuzz targets fed seeded random inputs,
// mostly of the bytes the readers care about, for the seconds given.
// random_driver SECONDS SEED
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 3;
    unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    static const char INTERESTING[] = "\x1bO[0123456789+-  \t\r\n\b\x7f\\/:.*?CcMpqx~;\xfe\xff";
    std::mt19937 random(seed);
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long inputs = 0;
    std::vector<std::uint8_t> input;
    while (std::chrono::steady_clock::now() < end) {
        for (int i = 0; i < 1000; ++i, ++inputs) {
            input.assign(1 + random() % 24, 0);
            for (std::uint8_t& byte : input)
                byte = random() % 4 ? static_cast<std::uint8_t>(INTERESTING[random() % (sizeof INTERESTING - 1)])
                                    : static_cast<std::uint8_t>(random());
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
    }
    std::printf("%ld inputs from seed %u, every rule held\n", inputs, seed);
    return 0;
}
