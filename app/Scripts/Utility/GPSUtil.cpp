/*
 * Converts positions between three coordinate systems, all in degrees. The WGS-84 direction runs
 * through Transform, which gets offsets from the two private polynomials and scales them to
 * degrees; the BD-09 pair works in polar form. Points are built as (lng, lat), although the
 * conversions take latitude first.
 */
#include "Utility/GPSUtil.h"

#include <cmath>

GPSUtil::GPSPoint GPSUtil::BD09_to_GCJ02(double bd_lat, double bd_lon) {
    // Removes the fixed shift, then the ripple in radius and angle. The ripple is evaluated at the
    // BD-09 side's point, so a round trip comes back close but not exact.
    const double x = bd_lon - 0.0065;
    const double y = bd_lat - 0.006;
    const double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * x_pi);
    const double theta = std::atan2(y, x) - 0.000003 * std::cos(x * x_pi);
    return {z * std::cos(theta), z * std::sin(theta)};
}

GPSUtil::GPSPoint GPSUtil::GCJ02_to_BD09(double gg_lat, double gg_lon) {
    const double x = gg_lon;
    const double y = gg_lat;
    const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * x_pi);
    const double theta = std::atan2(y, x) + 0.000003 * std::cos(x * x_pi);
    return {z * std::cos(theta) + 0.0065, z * std::sin(theta) + 0.006};
}

GPSUtil::GPSPoint GPSUtil::WGS84_to_GCJ02(double wgLat, double wgLon) {
    double latlng[2];
    Transform(wgLat, wgLon, latlng);
    // Transform writes latitude first and the constructor takes longitude first, hence the swap.
    return {latlng[1], latlng[0]};
}

void GPSUtil::Transform(double wgLat, double wgLon, std::span<double, 2> latlng) {
    // Written before the check, so a point outside the box still gets its result.
    latlng[0] = wgLat;
    latlng[1] = wgLon;
    if (OutOfChina(wgLat, wgLon)) return;
    const double dLat = TransformLat(wgLon - 105.0, wgLat - 35.0);
    const double dLon = TransformLon(wgLon - 105.0, wgLat - 35.0);
    const double radLat = wgLat / 180.0 * pi;
    const double sinLat = std::sin(radLat);
    const double magic = 1 - ee * sinLat * sinLat;
    const double sqrtMagic = std::sqrt(magic);
    // The offsets are metres, divided here by metres per degree. Near the box's southern edge a
    // degree of longitude is about 111 km, so dLon = 500 adds about 0.0045.
    latlng[0] += dLat * 180.0 / ((a * (1 - ee)) / (magic * sqrtMagic) * pi);
    latlng[1] += dLon * 180.0 / (a / sqrtMagic * std::cos(radLat) * pi);
}

bool GPSUtil::OutOfChina(double lat, double lon) {
    // The comparisons are strict, so a point on an edge counts as inside.
    return lon > 137.8347 || lon < 72.004 || lat < 0.8293 || lat > 55.8271;
}

double GPSUtil::TransformLat(double x, double y) {
    // x is negative west of longitude 105; abs keeps the root real there.
    double ret = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::abs(x));
    ret += (20.0 * std::sin(6.0 * x * pi) + 20.0 * std::sin(2.0 * x * pi)) * 2.0 / 3.0;
    ret += (20.0 * std::sin(y * pi) + 40.0 * std::sin(y / 3.0 * pi)) * 2.0 / 3.0;
    ret += (160.0 * std::sin(y / 12.0 * pi) + 320.0 * std::sin(y * pi / 30.0)) * 2.0 / 3.0;
    return ret;
}

double GPSUtil::TransformLon(double x, double y) {
    double ret = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::abs(x));
    ret += (20.0 * std::sin(6.0 * x * pi) + 20.0 * std::sin(2.0 * x * pi)) * 2.0 / 3.0;
    ret += (20.0 * std::sin(x * pi) + 40.0 * std::sin(x / 3.0 * pi)) * 2.0 / 3.0;
    ret += (150.0 * std::sin(x / 12.0 * pi) + 300.0 * std::sin(x / 30.0 * pi)) * 2.0 / 3.0;
    return ret;
}
