/*
 * Splits a whole total among weights by the largest remainder. Each share first gets the floor of
 * its exact part, then the leftover units go one by one to the largest fractional parts, with ties
 * going to the earlier weight through the stable sort.
 */
#include "estado/Reparto.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace demogen {

QVector<int> repartirEnteros(int total, const QVector<double>& pesos) {
    QVector<int> partes(pesos.size(), 0);
    const double suma = std::accumulate(pesos.begin(), pesos.end(), 0.0);
    // A zero or negative weight sum, or a total of zero or less, gives all zeros.
    if (suma <= 0.0 || total <= 0) return partes;
    QVector<double> restos(pesos.size(), 0.0);
    int asignado = 0;
    for (int i = 0; i < pesos.size(); ++i) {
        const double exacto = total * pesos.at(i) / suma;
        partes[i] = static_cast<int>(std::floor(exacto));
        restos[i] = exacto - partes.at(i);
        asignado += partes.at(i);
    }
    QVector<int> orden(pesos.size());
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int a, int b) { return restos.at(a) > restos.at(b); });
    // For example, 10 split over 1, 1, 1: the floors give 3, 3, 3 and the equal remainders keep
    // their order, so the result is 4, 3, 3. The modulo wraps the index if rounding leaves more
    // units than weights.
    for (int k = 0; asignado < total; ++k, ++asignado) ++partes[orden.at(k % orden.size())];
    return partes;
}

}  // namespace demogen
