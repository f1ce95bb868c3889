#pragma once
// Deterministic random numbers for the demo state: the same seed gives the
// same sequence on every run and build (our own generator and distributions,
// never the standard library's, whose distributions differ between vendors).

#include <cmath>
#include <cstdint>

namespace demogeo {

constexpr std::uint64_t kSemilla = 20090705;  // election day of 2009

class Azar {
public:
    explicit Azar(std::uint64_t semilla) {
        std::uint64_t s = semilla;
        for (auto& e : estado_) e = mezclar(s);
    }
    // An independent stream for one named purpose, so that adding draws in one
    // part of the generator does not shift the numbers of another.
    Azar derivar(std::uint64_t etiqueta) const {
        return Azar(estado_[0] ^ (etiqueta * 0x9E3779B97F4A7C15ULL) ^ estado_[2]);
    }

    std::uint64_t siguiente() {
        const std::uint64_t resultado = rotar(estado_[1] * 5, 7) * 9;
        const std::uint64_t t = estado_[1] << 17;
        estado_[2] ^= estado_[0];
        estado_[3] ^= estado_[1];
        estado_[1] ^= estado_[2];
        estado_[0] ^= estado_[3];
        estado_[2] ^= t;
        estado_[3] = rotar(estado_[3], 45);
        return resultado;
    }
    // Uniform in [0, 1).
    double uniforme() { return static_cast<double>(siguiente() >> 11) * (1.0 / 9007199254740992.0); }
    double uniforme(double desde, double hasta) { return desde + (hasta - desde) * uniforme(); }
    // Uniform integer in [desde, hasta].
    int entero(int desde, int hasta) {
        const auto ancho = static_cast<std::uint64_t>(hasta - desde + 1);
        return desde + static_cast<int>(siguiente() % ancho);
    }
    bool probabilidad(double p) { return uniforme() < p; }
    // Normal (Box-Muller).
    double normal(double media = 0.0, double desviacion = 1.0) {
        const double u1 = 1.0 - uniforme();
        const double u2 = uniforme();
        return media + desviacion * std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    static std::uint64_t rotar(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t mezclar(std::uint64_t& s) {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::uint64_t estado_[4];
};

}  // namespace demogeo
