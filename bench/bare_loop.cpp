// The speed reference for the two-sensor iteration: the same formulas as
// altfil32 written as one plain loop over long double, each stored value
// going through a volatile double so that every store rounds. It prints
// only the pass count and K1, enough to see that it ran the same passes.
//
//   bare_loop <sample rate> <accel noise> <pressure noise> <ratio>

#include <cstdio>
#include <cstdlib>

namespace {

using ld = long double;

// The volatile object forces a real 64-bit store and load, so the compiler can't carry the long
// double's extra digits into later formulas.
double stored(ld x) {
    volatile double d = static_cast<double>(x);
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::puts("usage: bare_loop <sample rate> <accel noise> <pressure noise> <ratio>");
        return 1;
    }
    const double rate = std::strtod(argv[1], nullptr);
    const double a2 = std::strtod(argv[2], nullptr);
    const double a3 = std::strtod(argv[3], nullptr);
    const double a4 = std::strtod(argv[4], nullptr);
    // Each value is computed in long double and rounded once. Arguments 20 6 15 100 give t = 0.05,
    // rc = 36, ra = 225 and q = 36 / 100 = 0.36.
    const double t = stored(ld{1} / rate);
    const double rc = stored(ld{a2} * a2);
    const double ra = stored(ld{a3} * a3);
    const double q = stored(ld{rc} / a4);

    // The state transition and its transpose, fixed for the whole run; with t = 0.05 the corner
    // element is 0.00125.
    double phi[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double phit[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    phi[0][1] = t;
    phi[1][2] = t;
    phi[0][2] = stored((ld{t} * t) / 2);
    phit[1][0] = t;
    phit[2][1] = t;
    phit[2][0] = stored((ld{t} * t) / 2);

    double pe[3][3] = {{2, 0, 0}, {0, 9, 0}, {0, 0, 9}};
    double pp[3][3];
    double fp[3][3];
    double k[3][2];
    // The starting values must not be zero, because the convergence test divides by them.
    double ko[3][2] = {{0.001, 0.001}, {0.001, 0.001}, {0.001, 0.001}};
    int iterations = 0;
    int unconverged = 0;
    // Runs at least 100 passes and goes on while the latest one left a gain unconverged, up to
    // 10,000,000 passes.
    do {
        // Time update in two steps, fp = phi * pe and then pp = fp * phit, with every element
        // rounded as it is stored. The separate arrays keep each product from overwriting elements
        // it still has to read.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                fp[i][j] = stored(((ld{phi[i][0]} * pe[0][j]) + (ld{phi[i][1]} * pe[1][j])) + (ld{phi[i][2]} * pe[2][j]));
            }
        }
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                pp[i][j] = stored(((ld{fp[i][0]} * phit[0][j]) + (ld{fp[i][1]} * phit[1][j])) + (ld{fp[i][2]} * phit[2][j]));
            }
        }
        pp[2][2] = stored(ld{pp[2][2]} + q);

        // Determinant of the 2 by 2 innovation covariance, rounded once and shared by the six
        // quotients below.
        const double det = stored(((ld{pp[0][0]} + ra) * (ld{pp[2][2]} + rc)) - (ld{pp[2][0]} * pp[0][2]));
        k[0][0] = stored((((ld{pp[2][2]} + rc) * pp[0][0]) - (ld{pp[0][2]} * pp[2][0])) / det);
        k[0][1] = stored((((-ld{pp[0][2]}) * pp[0][0]) + ((ld{pp[0][0]} + ra) * pp[0][2])) / det);
        k[1][0] = stored((((ld{pp[2][2]} + rc) * pp[1][0]) - (ld{pp[1][2]} * pp[2][0])) / det);
        k[1][1] = stored((((-ld{pp[0][2]}) * pp[1][0]) + ((ld{pp[0][0]} + ra) * pp[1][2])) / det);
        k[2][0] = stored((((ld{pp[2][2]} + rc) * pp[2][0]) - (ld{pp[2][2]} * pp[2][0])) / det);
        k[2][1] = stored((((-ld{pp[0][2]}) * pp[2][0]) + ((ld{pp[0][0]} + ra) * pp[2][2])) / det);

        // The new estimate reads only pp and k, so pe can be overwritten row by row.
        for (int j = 0; j < 3; ++j) {
            pe[0][j] = stored(((1 - ld{k[0][0]}) * pp[0][j]) - (ld{k[0][1]} * pp[2][j]));
        }
        for (int j = 0; j < 3; ++j) {
            pe[1][j] = stored((((-ld{k[1][0]}) * pp[0][j]) + pp[1][j]) - (ld{k[1][1]} * pp[2][j]));
        }
        for (int j = 0; j < 3; ++j) {
            pe[2][j] = stored(((1 - ld{k[2][1]}) * pp[2][j]) - (ld{k[2][0]} * pp[0][j]));
        }

        // Cleared in each pass, so the loop condition sees the latest pass alone.
        unconverged = 0;
        ++iterations;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 2; ++j) {
                // Relative growth since the pass before: a gain going from 0.5 to 0.50001 gives
                // 0.00002, above the limit, and counts as unconverged.
                if ((ld{k[i][j]} - ko[i][j]) / ko[i][j] > ld{0.00001}) {
                    ++unconverged;
                }
                ko[i][j] = k[i][j];
            }
        }
    } while ((unconverged != 0 || iterations < 100) && iterations < 10'000'000);
    std::printf("%d %.6f\n", iterations, k[0][0]);
    return 0;
}
