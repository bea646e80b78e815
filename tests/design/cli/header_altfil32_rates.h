/* Gains of the three-state altitude Kalman filter (altitude, velocity,
 * acceleration), for fixed-point filter code.
 * Made by: altfil-design header altfil32 20 6 15 100 --rates 100,10
 *
 * ALTFIL_<set>K<n> is the gain as the 16-bit fraction trunc(gain * 65536),
 * HI * 256 + LO of the report's bytes, and ALTFIL_<set>K<n>_VALUE the gain
 * to 17 significant digits. The reported gains of:
 * altfil32 100 6 15 100
 *   sample period 0.01 s; noise variances: altitude 225.0 ft^2, acceleration 36.0 (ft/s^2)^2, model 0.35999999999999999 (ft/s^2)^2
 *   the report: 780 passes, exit status 0 (the gains converged)
 * altfil32 10 6 15 100
 *   sample period 0.10000000000000001 s; noise variances: altitude 225.0 ft^2, acceleration 36.0 (ft/s^2)^2, model 0.35999999999999999 (ft/s^2)^2
 *   the report: 121 passes, exit status 0 (the gains converged)
 */
#ifndef ALTFIL_GAINS_H
#define ALTFIL_GAINS_H

#define ALTFIL_100HZ_K1 0x0247u /* altitude gain of the altitude innovation */
#define ALTFIL_100HZ_K1_VALUE 0.0088993787364350877
#define ALTFIL_100HZ_K2 0x0105u /* velocity gain of the altitude innovation */
#define ALTFIL_100HZ_K2_VALUE 0.0039860293550177464
#define ALTFIL_100HZ_K3 0x0008u /* acceleration gain of the altitude innovation */
#define ALTFIL_100HZ_K3_VALUE 0.00013197394617126549
#define ALTFIL_100HZ_K4 0x0036u /* altitude gain of the acceleration innovation */
#define ALTFIL_100HZ_K4_VALUE 0.00082483716357040931
#define ALTFIL_100HZ_K5 0x024Eu /* velocity gain of the acceleration innovation */
#define ALTFIL_100HZ_K5_VALUE 0.0090138754855136026
#define ALTFIL_100HZ_K6 0x185Au /* acceleration gain of the acceleration innovation */
#define ALTFIL_100HZ_K6_VALUE 0.095124315820853012

#define ALTFIL_10HZ_K1 0x153Fu /* altitude gain of the altitude innovation */
#define ALTFIL_10HZ_K1_VALUE 0.082993838473107734
#define ALTFIL_10HZ_K2 0x0984u /* velocity gain of the altitude innovation */
#define ALTFIL_10HZ_K2_VALUE 0.037183468413395454
#define ALTFIL_10HZ_K3 0x0193u /* acceleration gain of the altitude innovation */
#define ALTFIL_10HZ_K3_VALUE 0.0061626925763977039
#define ALTFIL_10HZ_K4 0x09DCu /* altitude gain of the acceleration innovation */
#define ALTFIL_10HZ_K4_VALUE 0.038516828602485655
#define ALTFIL_10HZ_K5 0x12E0u /* velocity gain of the acceleration innovation */
#define ALTFIL_10HZ_K5_VALUE 0.073730710410502803
#define ALTFIL_10HZ_K6 0x17FBu /* acceleration gain of the acceleration innovation */
#define ALTFIL_10HZ_K6_VALUE 0.093688099840969194

#endif /* ALTFIL_GAINS_H */
