#pragma once
// The temperatures a run sweeps: from 10 K, each the one before plus the
// step, as long as it is not above 1000 K. The sum is taken step by step, so
// the temperatures are exactly the doubles the run has always used.

constexpr double FirstSweepTemperature = 10;    // K
constexpr double LastSweepTemperature = 1000;   // K
constexpr double SweepTemperatureStep = 10;     // K; finer steps serve the benchmarks

class SweepTemperatures {
public:
    explicit SweepTemperatures(double step = SweepTemperatureStep) : step_(step) {}

    bool Done() const { return T_ > LastSweepTemperature; }
    double Current() const { return T_; }
    void Advance() { T_ = T_ + step_; }

private:
    double step_;
    double T_ = FirstSweepTemperature;
};
