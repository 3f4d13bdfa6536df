import QtQuick

// A number that follows `target` along a damped spring, starting at rest from
// wherever it is when the target changes. `response` is the undamped period in
// seconds; a `dampingFraction` of 1 settles without bounce, below 1 overshoots.
//   x(t) = target + Δ e^(-ζωt) (cos ω_d t + ζω/ω_d sin ω_d t),  ω = 2π / response
// which for ζ = 1 is target + Δ (1 + ωt) e^(-ωt).
QtObject {
    id: spring

    property real target: 0
    // While true the value is the target itself, unanimated; a later change springs from there.
    property bool follows: false
    // Where the value starts; by default at the first target, without moving.
    property real initialValue: NaN
    property real response: 0.5
    property real dampingFraction: 1
    readonly property real value: follows ? target : clock.running ? at(time) : settledTarget

    readonly property real angularFrequency: 2 * Math.PI / response
    // By then the spring is within about 0.001 % of its target.
    readonly property real settleTime: 15 / (Math.min(dampingFraction, 1) * angularFrequency)

    property real startValue: 0
    property real settledTarget: 0
    property real time: 0

    function at(t) {
        const w = angularFrequency
        const z = dampingFraction
        const delta = startValue - settledTarget
        if (z >= 1)
            return settledTarget + delta * (1 + w * t) * Math.exp(-w * t)
        const dampedW = w * Math.sqrt(1 - z * z)
        return settledTarget + delta * Math.exp(-z * w * t)
            * (Math.cos(dampedW * t) + z * w / dampedW * Math.sin(dampedW * t))
    }

    Component.onCompleted: {
        startValue = isNaN(initialValue) ? target : initialValue
        settledTarget = target
        if (startValue !== settledTarget)
            clock.restart()
    }

    onTargetChanged: {
        if (follows) {
            clock.stop()
            startValue = target
            settledTarget = target
            return
        }
        // Read before settledTarget moves: the value the spring is at now.
        const current = value
        startValue = current
        // Running from time 0 first, so the value stays where it is while the target moves.
        time = 0
        clock.restart()
        settledTarget = target
    }

    property NumberAnimation clock: NumberAnimation {
        target: spring
        property: "time"
        from: 0
        to: spring.settleTime
        duration: spring.settleTime * 1000
    }
}
