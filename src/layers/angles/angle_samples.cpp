/*
 * Adds up the weights of the copied entries; without entries it is 0.
 */
#include "layers/angles/angle_samples.h"

namespace layers {

double angle_samples::weight_sum() const
{
    double sum = 0;
    for (const angle_sample& e : entries_)
        sum += e.weight;
    return sum;
}

} // namespace layers
