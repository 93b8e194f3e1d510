#pragma once

// Byte access to the I/O ports of the plug-in card (an 8255: port A at base + 0, B at + 1,
// C at + 2, control at + 3).

#include <cstdint>
#include <memory>

namespace zepo {

class CardBackend {
public:
    virtual ~CardBackend() = default;
    virtual void write(uint16_t address, uint8_t value) = 0;
    virtual uint8_t read(uint16_t address) = 0;
};

/// No card: reads 0xFF (an open bus), writes go nowhere.
class EmptyCardBus : public CardBackend {
public:
    void write(uint16_t, uint8_t) override {}
    uint8_t read(uint16_t) override { return 0xFF; }
};

constexpr uint16_t kDefaultCardBase = 0x300;

enum CardRegister : uint16_t {
    CardPortA = 0,
    CardPortB = 1,
    CardPortC = 2,
    CardControl = 3,
};

class CardPort {
public:
    CardPort() : m_backend(std::make_unique<EmptyCardBus>()) {}

    void setBackend(std::unique_ptr<CardBackend> backend) {
        m_backend = backend ? std::move(backend) : std::make_unique<EmptyCardBus>();
    }
    CardBackend& backend() { return *m_backend; }

    void writePort(uint16_t offset, uint8_t value) {
        m_backend->write(static_cast<uint16_t>(baseAddress + offset), value);
    }
    uint8_t readPort(uint16_t offset) {
        return m_backend->read(static_cast<uint16_t>(baseAddress + offset));
    }

    /// The card's I/O address, set in the parameter dialog.
    uint16_t baseAddress = kDefaultCardBase;

private:
    std::unique_ptr<CardBackend> m_backend;
};

}  // namespace zepo
