#pragma once
// Whole numbers that add up exactly to a total.

#include <QVector>

namespace demogen {

// Splits `total` in proportion to `pesos` (largest remainder; ties to the
// earlier weight). Weights of 0 get 0; all weights 0 give all 0.
QVector<int> repartirEnteros(int total, const QVector<double>& pesos);

}  // namespace demogen
