#pragma once
// The last stage before the 16-bit conversion: leaves the mix untouched while
// it stays below the threshold and bends louder peaks smoothly under the
// ceiling, so that a dense mix never reaches full scale.

class TLimiter {
public:
    static constexpr float Threshold = 0.7f;
    static constexpr float Ceiling = 0.97f;

    explicit TLimiter(int sampleRate);
    // frames of interleaved stereo, in place; both sides get the same gain.
    void Process(float* frames, int count);

private:
    float FRelease;        // the envelope's fall per frame
    float FEnvelope = 0;   // the recent peak
};
